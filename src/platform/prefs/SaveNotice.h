#pragma once
// The notice that progress cannot be saved: the first time in a run the preferences store
// holds values it could not write (a full disk, a read-only or unusable store file), the
// player is told once, in a small strip over whatever scene is showing, for a few seconds
// of real time. It takes no input and stops nothing. Headless runs get the same log line
// and the console reads the state.
#include <string_view>

namespace hw {

class Log;
class Preferences;

struct SaveNotice {
    static constexpr std::string_view kText = "Progress cannot be saved: the game keeps it until you quit";
    static constexpr float kSeconds = 6;

    bool given = false;   ///< shown already this run (it is shown once)
    float remaining = 0;  ///< real seconds it stays on screen

    bool visible() const { return remaining > 0; }
};

/// One frame of the notice: starts it the first time `prefs` reports unsaved values
/// (with one log line), counts its time down.
void advanceSaveNotice(SaveNotice& notice, const Preferences& prefs, float realSeconds, Log& log);

}  // namespace hw

#pragma once
// Types out the text of the label on its object letter by letter each time the object
// becomes active, with a short sound per letter. Needs a Text and an AudioSource on
// its own object.
#include <string>

#include "platform/Component.h"

namespace hw::frontend {

class AutoTypeText : public Behaviour {
public:
    float letterPause = 0.2f;  ///< seconds of game time after each letter
    std::string sound;         ///< clip played for each letter; empty for none
    std::string word;          ///< the text to type, taken from the label
    bool music = true;         ///< false: nothing is typed

    void onEnable() override;
    void onDisable() override;

private:
    Sequence TypeText();
};

}  // namespace hw::frontend

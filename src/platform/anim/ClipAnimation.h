#pragma once
// Clip animation (registered as "Animation"): named clips of authored lengths, one of
// them current. Each frame the current clip's time advances by game time x its speed (a
// negative speed plays it backwards). A looping animation wraps around the clip's length;
// one with `loop` off stops when the clip runs past its end (or, backwards, its start),
// and the clip's time goes back to 0 — a door that has finished opening reads 0.
// Time scale 0 freezes it. Disabling the component or deactivating its object stops it.
//
// Headless there is no pose to compute: the state (current clip, per-clip time and
// speed, the fade in progress) is what game code, tests and the desktop read.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace hw {

class ClipAnimation : public Component {
public:
    // Authored.
    std::vector<std::string> clips;
    std::vector<float> lengths;  ///< seconds, one per clip; a missing or non-positive one counts as 1 s
    std::string defaultClip;
    /// Plays the default clip each time the component becomes active.
    bool playAutomatically = true;
    /// Clips wrap round (true) or play once and stop (false).
    bool loop = true;

    /// Plays the default clip (no fade); every other clip stops and goes back to 0. The
    /// default clip goes on from its own time: from the start when it was stopped, from
    /// wherever setNormalizedTime put it (a door closing backwards from where it is), and
    /// on undisturbed when it is already playing.
    void play();
    /// Makes `name` the current clip, fading from the current one over `fadeSeconds` of
    /// game time. The clip goes on from its own time (set it first with
    /// setNormalizedTime to choose where). An unknown name is logged; nothing changes.
    void crossFade(std::string_view name, float fadeSeconds = 0.3f);
    /// Stops playing; every clip's time goes back to 0.
    void stop();

    /// Per-clip speed (default 1) and normalized time (time / length). An unknown name is
    /// logged and reads as 0.
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;
    void setNormalizedTime(std::string_view name, float t);
    float normalizedTime(std::string_view name) const;

    /// The clip playing (empty before the first play).
    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
    bool hasClip(std::string_view name) const { return indexOf(name) >= 0; }
    /// The clip fading out (empty when no fade runs) and how far the fade is, 0..1.
    const std::string& fadingFrom() const { return fadeFrom_; }
    float fadeProgress() const;
    /// Blend weight of a clip right now: 1 for the current clip without a fade.
    float weight(std::string_view name) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override { stop(); }
    void update() override;

private:
    struct ClipState { float time = 0; float speed = 1; };
    int indexOf(std::string_view name) const;
    float lengthOf(int index) const;
    /// Moves a clip's time on; false when a clip that does not loop ran out.
    bool advance(int index, float dt);
    void ensureStates() const;

    mutable std::vector<ClipState> states_;
    std::string current_;
    std::string fadeFrom_;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool playing_ = false;
};

}  // namespace hw

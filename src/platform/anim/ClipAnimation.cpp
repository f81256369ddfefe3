/*
 * Keeps the playback state of named clips: the current one, the one fading out, and a time and
 * speed for each. play() and crossFade() pick the current clip, update() moves its time on through
 * advance(), and the const readers report the result without changing any clip's time. states_
 * runs parallel to clips, so each path that indexes it calls ensureStates() first; advance()
 * leaves that to update(). An empty fadeFrom_ means that no fade runs.
 */
#include "platform/anim/ClipAnimation.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

// Returns the first match, so a second clip with the same name cannot be reached by name; -1 means
// unknown, and callers test for it before indexing.
int ClipAnimation::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == name) return static_cast<int>(i);
    return -1;
}

// The result is always above 0, which lets normalizedTime() divide by it and advance() take a
// remainder with it. A negative index turns into a huge unsigned one and so also gives 1 s.
float ClipAnimation::lengthOf(int index) const {
    auto i = static_cast<std::size_t>(index);
    return i < lengths.size() && lengths[i] > 0 ? lengths[i] : 1.0f;
}

// The clip list is authored after construction; the per-clip state follows its size.
void ClipAnimation::ensureStates() const {
    // Resizing keeps the times and speeds already set; added clips start at time 0 and speed 1.
    // states_ is mutable so that the const readers can do this too.
    if (states_.size() != clips.size()) states_.resize(clips.size());
}

void ClipAnimation::awake() {
    ensureStates();
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (i >= lengths.size() || lengths[i] <= 0)
            runtime().log().line("Animation on " + object().path() + ": clip '" + clips[i] +
                                 "' has no length; 1 s used");
    if (!defaultClip.empty() && indexOf(defaultClip) < 0)
        runtime().log().line("Animation on " + object().path() + ": default clip '" + defaultClip +
                             "' is not one of its clips");
}

void ClipAnimation::onEnable() {
    // An empty defaultClip is tested here because play() would log it as a missing clip.
    if (playAutomatically && !defaultClip.empty()) play();
}

void ClipAnimation::play() {
    int i = indexOf(defaultClip);
    if (i < 0) {
        runtime().log().line("Animation on " + object().path() + ": no default clip to play");
        return;
    }
    ensureStates();
    // The default clip's own time is left alone: with its time at 1.5 s and its speed at -1, it
    // plays back from 1.5 s to 0.
    for (std::size_t k = 0; k < states_.size(); ++k)
        if (static_cast<int>(k) != i) states_[k].time = 0;
    current_ = defaultClip;
    fadeFrom_.clear();
    fadeDuration_ = fadeElapsed_ = 0;
    playing_ = true;
}

void ClipAnimation::crossFade(std::string_view name, float fadeSeconds) {
    int i = indexOf(name);
    if (i < 0) {
        runtime().log().line("Animation on " + object().path() + ": no clip '" + std::string(name) +
                             "' to cross-fade to");
        return;
    }
    ensureStates();
    // No fade is needed when nothing plays, when the clip is already current, or when the fade
    // takes no time. Naming the current clip ends a running fade, so its weight goes straight to 1
    // while its time runs on.
    if (!playing_ || current_ == name || fadeSeconds <= 0) {
        fadeFrom_.clear();
        fadeDuration_ = fadeElapsed_ = 0;
        if (playing_ && current_ != name) states_[static_cast<std::size_t>(indexOf(current_))].time = 0;
    } else {
        // A fade already running is cut short: its outgoing clip stops now.
        if (int old = indexOf(fadeFrom_); old >= 0 && fadeFrom_ != name)
            states_[static_cast<std::size_t>(old)].time = 0;
        fadeFrom_ = current_;
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0;
    }
    current_ = std::string(name);
    playing_ = true;
}

void ClipAnimation::stop() {
    ensureStates();
    // Only the times are reset. Speeds stay as set, and current_ keeps its name, so currentClip()
    // still gives the last clip while isPlaying() is false.
    for (auto& s : states_) s.time = 0;
    fadeFrom_.clear();
    fadeDuration_ = fadeElapsed_ = 0;
    playing_ = false;
}

void ClipAnimation::setSpeed(std::string_view name, float speed) {
    int i = indexOf(name);
    if (i < 0) {
        runtime().log().line("Animation on " + object().path() + ": no clip '" + std::string(name) + "'");
        return;
    }
    ensureStates();
    states_[static_cast<std::size_t>(i)].speed = speed;
}

float ClipAnimation::speed(std::string_view name) const {
    int i = indexOf(name);
    if (i < 0) return 0;
    ensureStates();
    return states_[static_cast<std::size_t>(i)].speed;
}

void ClipAnimation::setNormalizedTime(std::string_view name, float t) {
    int i = indexOf(name);
    if (i < 0) {
        runtime().log().line("Animation on " + object().path() + ": no clip '" + std::string(name) + "'");
        return;
    }
    ensureStates();
    // Sets the time without starting the clip: 0.25 on a 2 s clip puts it at 0.5 s. t is not
    // clamped; a time outside the clip is dealt with by advance() when the clip next moves.
    states_[static_cast<std::size_t>(i)].time = t * lengthOf(i);
}

float ClipAnimation::normalizedTime(std::string_view name) const {
    int i = indexOf(name);
    if (i < 0) return 0;
    ensureStates();
    return states_[static_cast<std::size_t>(i)].time / lengthOf(i);
}

float ClipAnimation::fadeProgress() const {
    if (fadeFrom_.empty() || fadeDuration_ <= 0) return 1;
    return std::fmin(1.0f, fadeElapsed_ / fadeDuration_);
}

// During a fade the two weights add up to 1: 0.1 s into a 0.4 s fade the current clip has 0.25 and
// the outgoing one 0.75. Other clips, and all clips while stopped, have 0.
float ClipAnimation::weight(std::string_view name) const {
    if (!playing_) return 0;
    if (name == current_) return fadeProgress();
    if (!fadeFrom_.empty() && name == fadeFrom_) return 1 - fadeProgress();
    return 0;
}

// Needs a valid index and states_ already sized. Landing exactly on the length does not count as
// running out; only going past it, or below 0, does.
bool ClipAnimation::advance(int index, float dt) {
    ClipState& s = states_[static_cast<std::size_t>(index)];
    float len = lengthOf(index);
    float t = s.time + dt * s.speed;
    if (t > len || t < 0) {
        if (!loop) {
            s.time = 0;
            return false;
        }
        // Wrap into [0, length), backwards as well as forwards.
        t = std::fmod(t, len);
        // fmod keeps the sign of t: on a 2 s clip 5 becomes 1, while -0.5 stays -0.5 and needs the
        // length added to give 1.5.
        if (t < 0) t += len;
        // Adding the length to a tiny negative t can round to the length itself, which belongs to
        // the start of the next round.
        if (t >= len) t = 0;
    }
    s.time = t;
    return true;
}

void ClipAnimation::update() {
    if (!playing_) return;
    ensureStates();
    float dt = runtime().deltaTime();
    // With time scale 0 nothing moves, neither the clips nor the fade.
    if (dt <= 0) return;
    if (!fadeFrom_.empty()) {
        int old = indexOf(fadeFrom_);
        fadeElapsed_ += dt;
        // The fade is tested before the outgoing clip moves, so in the frame the fade completes
        // that clip goes to 0 instead of advancing.
        if (fadeElapsed_ >= fadeDuration_) {
            if (old >= 0) states_[static_cast<std::size_t>(old)].time = 0;  // faded out: stopped
            fadeFrom_.clear();
            fadeDuration_ = fadeElapsed_ = 0;
        } else if (old >= 0) {
            advance(old, dt);
        }
    }
    int cur = indexOf(current_);
    // Only the current clip running out stops playback; the result for the outgoing clip above is
    // not looked at.
    if (cur >= 0 && !advance(cur, dt)) {
        // Played once to its end: everything stops.
        fadeFrom_.clear();
        fadeDuration_ = fadeElapsed_ = 0;
        playing_ = false;
    }
}

HW_REGISTER(ClipAnimation, "Animation") {
    c.field("clips", &ClipAnimation::clips)
        .field("lengths", &ClipAnimation::lengths)
        .field("defaultClip", &ClipAnimation::defaultClip)
        .field("playAutomatically", &ClipAnimation::playAutomatically)
        .field("loop", &ClipAnimation::loop)
        .op("play", &ClipAnimation::play)
        .op("stop", &ClipAnimation::stop);
}

}  // namespace hw

/*
 * Keeps the state of one sound source: its main clip, its one-shots and whether it is paused.
 * awake() signs in with the audio device and onDestroy() signs out; play(), playOneShot() and
 * stop() record requests in counters and lists, and update() moves the times on. Clip lengths come
 * from the device's clip library, so the state runs by the clock, without asking whether anything
 * is audible.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/ClipLibrary.h"

namespace hw {

// Guards play() and playOneShot(). Only the first refused call is logged, so a call repeated every
// frame does not fill the log.
bool AudioSource::accepts(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!warnedInactive_) {
        warnedInactive_ = true;
        runtime().log().line("audio: " + std::string(what) + " on the inactive source '" + object().path() +
                             "'; nothing played");
    }
    return false;
}

void AudioSource::play() {
    if (!accepts("play")) return;
    // Counted before the clip is looked up, so a play whose clip is not found counts too.
    ++playCount_;
    const WavInfo* info = runtime().audio().clips().find(clip, runtime().log());
    paused_ = false;
    position_ = 0;
    continued_ = false;
    if (info && carryOver)
        if (auto at = runtime().audio().takeCarried(clip)) {
            position_ = *at;
            continued_ = true;
        }
    ++playSerial_;  // the device restarts its voice, or silences it when nothing plays
    playing_ = info != nullptr;
    length_ = info ? info->seconds() : 0;
    // update() skips the frame the clip started in, so that frame's time is not counted as played.
    startFrame_ = runtime().frameCount();
}

void AudioSource::playOneShot(const std::string& clipName) {
    if (clipName.empty() || !accepts("playOneShot")) return;
    const WavInfo* info = runtime().audio().clips().find(clipName, runtime().log());
    // Both lists grow together, so an index means the same request in each, found or not.
    // oneShots_ holds only the ones that have a length to count down.
    oneShotsPlayed_.push_back(clipName);
    playable_.push_back(info != nullptr);
    if (info) oneShots_.push_back({info->seconds(), runtime().frameCount()});
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
    // The list of requests is kept; this marks how many of them came before the stop.
    oneShotsAtStop_ = oneShotsPlayed_.size();
    ++stopSerial_;
}

void AudioSource::pause() {
    // With nothing in progress the pause is ignored; otherwise a later one-shot would be held up,
    // as playOneShot() does not clear paused_.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

AudioGroup AudioSource::audioGroup() const {
    AudioGroup g = AudioGroup::Effects;
    audioGroupFromName(group, g);
    return g;
}

// Covers a source destroyed without an earlier onDestroy() call. device_ is null after the first
// call, so the device is told only once.
AudioSource::~AudioSource() { onDestroy(); }

void AudioSource::onDestroy() {
    if (device_) device_->detach(*this);
    device_ = nullptr;
}

void AudioSource::awake() {
    device_ = &runtime().audio();
    device_->attach(*this);
    AudioGroup g;
    if (!audioGroupFromName(group, g))
        runtime().log().line("audio: source '" + object().path() + "' names the unknown group '" + group +
                             "'; it plays as \"effects\"");
}

void AudioSource::onEnable() {
    // playOnAwake counts for the first enabling only; a source switched off and on again stays
    // silent until play() is called.
    if (awakePlayed_) return;
    awakePlayed_ = true;
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

float AudioSource::timeStep() const {
    // Unscaled time keeps sounds running when game time is slowed or frozen. Pitch 2 uses up a
    // clip twice as fast, and a negative pitch counts as 0 and holds the position.
    return runtime().unscaledDeltaTime() * std::max(0.0f, pitchValue);
}

void AudioSource::update() {
    if (paused_) return;
    const std::uint64_t frame = runtime().frameCount();
    const double dt = timeStep();
    if (playing_ && frame != startFrame_) {
        position_ += dt;
        if (position_ >= length_) {
            // A looping 2 s clip that reaches 2.5 s goes on at 0.5 s. A clip of length 0 ends even
            // when looping, since a remainder by 0 is not a number.
            if (loop && length_ > 0) {
                position_ = std::fmod(position_, length_);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (auto& s : oneShots_)
        if (s.startFrame != frame) s.remaining -= dt;
    // Removal waits until the loop above is over, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
}

HW_REGISTER(AudioSource, "AudioSource") {
    c.field("clip", &AudioSource::clip)
        .check([](const Value& v, const std::filesystem::path&) -> std::string {
            // An empty result means the value is accepted. An empty name passes, and a value that
            // is not a string is not reported here.
            const auto* name = std::get_if<std::string>(&v);
            if (!name || name->empty() || isPlainClipName(*name)) return {};
            return "expected a clip name (a file of sounds/ without its extension), found \"" + *name + "\"";
        })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitchValue)
        .field("group", &AudioSource::group)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("carryOver", &AudioSource::carryOver)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

}  // namespace hw

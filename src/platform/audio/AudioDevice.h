#pragma once
// Where sound goes. AudioSource components keep their own state (playing, paused, pitch,
// one-shots, the time into the clip) and sign in with the device when they wake; once a
// frame the device plays what its live sources ask for (it never walks the scene). This base class is the silent device: it plays nothing
// but still knows the clips (their lengths keep the sources' state truthful).
// makeOpenAlDevice() (OpenAlDevice.h) gives the audible one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Spatial.h"
#include "platform/audio/VolumeLevels.h"

namespace hw {

class AudioSource;
class Log;
class Camera;
class Scene;

class AudioDevice {
public:
    /// `soundsDir` holds the clips, <name>.wav.
    explicit AudioDevice(std::filesystem::path soundsDir = {}) : clips_(std::move(soundsDir)) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The "Sound" switch: 0 mutes everything, 1 lets the volume levels through.
    void setMasterVolume(float volume) {
        masterVolume_ = volume;
        listenerGainChanged();
    }
    float masterVolume() const { return masterVolume_; }

    /// The player's master, music and effects levels (Runtime::applySettings sets them).
    void setLevels(const VolumeLevels& levels) {
        levels_ = levels;
        listenerGainChanged();
    }
    const VolumeLevels& levels() const { return levels_; }
    /// What the listener hears of everything: the "Sound" switch times the master level.
    float listenerGain() const;
    /// A source's own gain before distance: its volume (0..1) times its group's level.
    float sourceGain(const AudioSource& source) const;
    /// A source's gain where the listener is: sourceGain(), times the distance fall-off
    /// for a placed source (0 while there is no listener).
    float audibleGain(const AudioSource& source) const;
    /// Where the player hears from, as of the last update (placed only while some active
    /// placed source needs it).
    const AudioListener& listener() const { return listener_; }
    /// Once a frame, after the game code ran: places the listener and plays what the live
    /// sources ask for (the silent device only places the listener).
    virtual void update(Scene& scene) {
        placeListener(scene);
        dropUntakenCarried();
    }
    /// A scene has been loaded: the clip of each audio source in a switched-on part of the
    /// scene is looked up now (an Ogg clip's header takes a fraction of a millisecond to
    /// read), not in the frame it first plays. A source inside a switched-off part reads
    /// its clip when it first plays.
    void sceneLoaded(const Scene& scene, Log& log);
    /// The scene is about to be unloaded: playing carry-over sources hand their clip on
    /// (see AudioSource::carryOver).
    void sceneEnding();
    /// The scene has been discarded: stop and release its sources.
    virtual void sceneUnloading(Scene& /*scene*/) { handingOn_ = false; }
    /// For a carry-over source starting `clip`: how far into it the previous scene's
    /// source was, when that one handed it on and no other source took it yet.
    std::optional<double> takeCarried(const std::string& clip);

    /// What plays the sound: "silent", or the output device's name.
    virtual std::string description() const { return "silent"; }
    /// Voices the device is sounding right now (0 on the silent device).
    virtual std::size_t voicesPlaying() const { return 0; }

    ClipLibrary& clips() { return clips_; }

    /// Sources that have woken and are not yet destroyed (AudioSource signs in and out).
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void attach(AudioSource& source);
    void detach(AudioSource& source);

protected:
    /// Follows the active camera when an active placed source needs it (finding which
    /// camera that is walks the scene's active objects: done again only when the scene's
    /// structure changed, and never for scenes without placed sources).
    void placeListener(Scene& scene);
    /// The listener gain changed (the audible device passes it on).
    virtual void listenerGainChanged() {}
    /// `source` is going away: release what plays it (or, when handedOn(), keep it playing
    /// for the next scene's source of the same clip).
    virtual void sourceDetached(AudioSource& /*source*/) {}
    /// While the scene unloads: `source` hands its clip on.
    bool handedOn(const AudioSource& source) const;
    /// Clips handed on and not taken by the first frame of the new scene are dropped.
    void dropUntakenCarried() { carried_.clear(); }

private:
    ClipLibrary clips_;
    std::vector<AudioSource*> sources_;
    struct Carried {
        std::string clip;
        double position;
        const AudioSource* from;  // compared only: gone once the scene has unloaded
    };
    std::vector<Carried> carried_;
    bool handingOn_ = false;
    VolumeLevels levels_;
    AudioListener listener_;
    const Camera* camera_ = nullptr;  // the active camera as of cameraKey_
    std::pair<std::uint64_t, std::uint64_t> cameraKey_{~0ull, ~0ull};  // scene load, structure version
    float masterVolume_ = 1.0f;
};

}  // namespace hw

#pragma once
// Where sound goes. AudioSource components keep their own state (playing, paused, pitch,
// one-shots, the time into the clip) and sign in with the device when they wake; once a
// frame the device plays what its live sources ask for (it never walks the scene). This base class is the silent device: it plays nothing
// but still knows the clips (their lengths keep the sources' state truthful).
// makeOpenAlDevice() (OpenAlDevice.h) gives the audible one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/VolumeLevels.h"

namespace hw {

class AudioSource;
class Preferences;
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

    /// The player's master, music and effects levels (the settings page sets them).
    void setLevels(const VolumeLevels& levels) {
        levels_ = levels;
        listenerGainChanged();
    }
    const VolumeLevels& levels() const { return levels_; }
    /// Reads the three levels from the preferences and applies them at once.
    void applyVolumePreferences(const Preferences& prefs) { setLevels(readVolumeLevels(prefs)); }
    /// What the listener hears of everything: the "Sound" switch times the master level.
    float listenerGain() const;
    /// A source's own gain before distance: its volume (0..1) times its group's level.
    float sourceGain(const AudioSource& source) const;
    /// Once a frame, after the game code ran: sync sources with the scene's AudioSources.
    virtual void update(Scene& /*scene*/) {}
    /// The scene is about to be discarded: stop and release its sources.
    virtual void sceneUnloading(Scene& /*scene*/) {}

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
    /// The listener gain changed (the audible device passes it on).
    virtual void listenerGainChanged() {}
    /// `source` is going away: release what plays it.
    virtual void sourceDetached(AudioSource& /*source*/) {}

private:
    ClipLibrary clips_;
    std::vector<AudioSource*> sources_;
    VolumeLevels levels_;
    float masterVolume_ = 1.0f;
};

}  // namespace hw

#pragma once
// Where sound goes. AudioSource components keep their own state (playing, paused, pitch,
// one-shots, the time into the clip); once a frame the device is handed the scene and
// plays what the sources ask for. This base class is the silent device: it plays nothing
// but still knows the clips (their lengths keep the sources' state truthful).
// makeOpenAlDevice() (OpenAlDevice.h) gives the audible one.
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/audio/ClipLibrary.h"

namespace hw {

class Scene;

class AudioDevice {
public:
    /// `soundsDir` holds the clips, <name>.wav.
    explicit AudioDevice(std::filesystem::path soundsDir = {}) : clips_(std::move(soundsDir)) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Listener gain, 0 or 1.
    virtual void setMasterVolume(float volume) { masterVolume_ = volume; }
    float masterVolume() const { return masterVolume_; }
    /// Once a frame, after the game code ran: sync sources with the scene's AudioSources.
    virtual void update(Scene& /*scene*/) {}
    /// The scene is about to be discarded: stop and release its sources.
    virtual void sceneUnloading(Scene& /*scene*/) {}

    /// What plays the sound: "silent", or the output device's name.
    virtual std::string description() const { return "silent"; }
    /// Voices the device is sounding right now (0 on the silent device).
    virtual std::size_t voicesPlaying() const { return 0; }

    ClipLibrary& clips() { return clips_; }

private:
    ClipLibrary clips_;
    float masterVolume_ = 1.0f;
};

}  // namespace hw

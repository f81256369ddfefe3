#pragma once
// Where sound goes. AudioSource components keep their own state (playing, paused, pitch,
// one-shots); once a frame the device is handed the scene and plays what the sources
// ask for. The headless device plays nothing.
namespace hw {

class Scene;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Listener gain, 0 or 1.
    virtual void setMasterVolume(float /*volume*/) {}
    /// Once a frame, after the game code ran: sync sources with the scene's AudioSources.
    virtual void update(Scene& /*scene*/) {}
    /// The scene is about to be discarded: stop and release its sources.
    virtual void sceneUnloading(Scene& /*scene*/) {}
};

}  // namespace hw

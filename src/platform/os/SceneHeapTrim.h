#pragma once
// Loading a scene (its files parsed, models decoded and uploaded, the driver's programs
// compiled for what it shows) frees much of what it allocated, but the C library keeps
// those pages: resident for the whole scene, though nothing uses them. This hands them
// back to the system once, after the scene's first frames, when that one-off work is done.
#include <cstdint>

namespace hw {

class SceneHeapTrim {
public:
    /// Frames of a new scene drawn before the trim: the first draws upload and compile.
    static constexpr int kFramesBeforeTrim = 3;

    /// Call after each drawn frame with the runtime's scene load count; true on the
    /// frame whose end the heap is to be trimmed (once per shown scene).
    bool due(std::uint64_t sceneLoads);
    /// due(), and the trim itself when it is due.
    void afterFrame(std::uint64_t sceneLoads);

private:
    std::uint64_t scene_ = 0;
    int frames_ = 0;
    bool started_ = false;
};

}  // namespace hw

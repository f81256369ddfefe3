#pragma once
// A headless runtime for the front-end tests: scenes from inline JSON, time advanced in
// small frames, the advertising requests and opened URLs since a mark, and a fresh set
// of shared statics. Scene loads by name go to tests/fixtures/frontend/assets, which
// holds stand-ins for the scenes the front end opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace fetest {

class FrontendWorld {
public:
    FrontendWorld();
    /// With the scenes of another assets folder.
    explicit FrontendWorld(const std::string& assetsDir);

    hw::Runtime& rt() { return *rt_; }
    hw::Preferences& prefs() { return rt_->prefs(); }

    /// Replaces the scene with `json` (a whole scene file's text); fails the test when
    /// the text does not check.
    void scene(const std::string& json);
    /// Runs frames of `frame` seconds until `seconds` have passed.
    void advance(float seconds, float frame = 0.01f);
    /// Presses the button on the object at `path`.
    void press(const std::string& path);
    hw::SceneObject& object(const std::string& path);
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }

    /// Starts counting requests, URLs and log lines from here.
    void mark();
    std::vector<std::string> ads() const;
    std::vector<std::string> urls() const;
    std::vector<std::string> log() const;

private:
    std::unique_ptr<hw::Runtime> rt_;
    std::size_t adsMark_ = 0, urlsMark_ = 0, logMark_ = 0;
};

}  // namespace fetest

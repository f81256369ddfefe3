#pragma once
// A headless runtime over the small transport fixture scene (fixtures/levelctl): one
// uiButtons wired to three inactive vehicles, eight start poses, ten level roots, the
// intro panel, dialogs, cut-scene cameras and walkers. "GamePlay" there is the fixture,
// so restart and next really reload it; "Mainmenu" and "LevelSelection" are empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "transport/uiButtons.h"

namespace leveltest {

inline constexpr float kFrame = 1.0f / 60.0f;

class LevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        hw::state::resetStatics();
        hw::RuntimeServices s;
        s.echoLog = false;
        s.scenes = std::make_unique<hw::SceneLibrary>(HAULWAY_TEST_FIXTURES "/levelctl/assets");
        s.audio = std::make_unique<hw::AudioDevice>(std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds");
        rt_ = std::make_unique<hw::Runtime>(std::move(s));
    }
    void TearDown() override { hw::state::resetStatics(); }

    hw::Runtime& rt() { return *rt_; }

    /// Stores "Sound" (none: the key stays missing), sets LevelNo and loads "GamePlay";
    /// the controller's set-up has run when this returns, its start has not.
    void load(int level, std::optional<int> sound = 1) {
        if (sound) rt().prefs().setInt(hw::keys::Sound, *sound);
        hw::state::LevelSelection::LevelNo = level;
        rt().loadScene("GamePlay");
        rt().applyPendingSceneChange();
        ASSERT_EQ(rt().sceneName(), "GamePlay");
    }

    hw::SceneObject& obj(const std::string& path) {
        hw::SceneObject* o = rt().scene().findByPath(path);
        if (!o) throw std::runtime_error("the fixture has no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeSelf(); }
    hw::uiButtons& ctl() { return *obj("Controller").get<hw::uiButtons>(); }
    hw::AudioSource& sound(const std::string& name) { return *obj("Sounds/" + name).get<hw::AudioSource>(); }
    bool kinematic(int bike) {
        return obj("Bikes/Bike" + std::to_string(bike)).get<hw::RigidBody>()->isKinematic;
    }
    template <class T> bool enabled(const std::string& path) { return obj(path).get<T>()->enabled(); }

    /// Runs frames of `frame` real seconds until `seconds` more real time has passed.
    void advance(double seconds, float frame = kFrame) {
        const double end = rt().realTime() + seconds - 1e-6;
        while (rt().realTime() < end) rt().step(frame);
    }
    /// Runs frames until the game clock reads `since` + `seconds`.
    void advanceGameTo(double since, double seconds) {
        while (rt().time() < since + seconds) rt().step(kFrame);
    }
    /// Advertising requests made from index `from` on.
    std::vector<std::string> adsSince(std::size_t from) {
        const auto& all = rt().ads().requests();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }

private:
    std::unique_ptr<hw::Runtime> rt_;
};

}  // namespace leveltest

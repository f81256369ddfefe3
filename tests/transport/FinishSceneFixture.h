#pragma once
// A headless runtime over the small finish fixture scene (fixtures/finish): one bus
// tagged "Player" with gameComplete, gameFailed and heliSound wired to dialogs, canvases,
// finish cameras and rigs, walkers, messages, videos and sounds; stop, finish, traffic,
// mine, bomb, water and heli objects under "Road"; an AppPaused object. Contacts are
// raised with deliverContact, as the physics step does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

namespace finishtest {

inline constexpr float kFrame = 1.0f / 60.0f;

class FinishScene : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { hw::state::resetStatics(); }

    /// A new runtime (empty preferences, statics reset) with nothing loaded.
    void fresh() {
        hw::state::resetStatics();
        hw::RuntimeServices s;
        s.echoLog = false;
        s.scenes = std::make_unique<hw::SceneLibrary>(HAULWAY_TEST_FIXTURES "/finish/assets");
        s.audio = std::make_unique<hw::AudioDevice>(std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds");
        rt_ = std::make_unique<hw::Runtime>(std::move(s));
    }

    /// Sets LevelNo and "CurrentLevels" to `level`, loads the fixture and runs a frame.
    void load(int level) {
        hw::state::LevelSelection::LevelNo = level;
        rt().prefs().setInt(hw::keys::CurrentLevels, level);
        rt().loadScene("Finish");
        rt().applyPendingSceneChange();
        ASSERT_EQ(rt().sceneName(), "Finish");
        rt().step(kFrame);
    }

    hw::Runtime& rt() { return *rt_; }
    hw::SceneObject& obj(const std::string& path) {
        hw::SceneObject* o = rt().scene().findByPath(path);
        if (!o) throw std::runtime_error("the fixture has no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeSelf(); }
    template <class T> T& comp(const std::string& path) {
        T* c = obj(path).get<T>();
        if (!c) throw std::runtime_error("the fixture's " + path + " lacks the component");
        return *c;
    }
    template <class T> bool enabled(const std::string& path) { return comp<T>(path).enabled(); }
    hw::SceneObject& bus() { return obj("Bus"); }
    hw::RigidBody& body() { return comp<hw::RigidBody>("Bus"); }

    /// The bus enters the trigger (or, with Collide, hits the body) at `path`.
    void touch(const std::string& path, hw::ContactKind kind = hw::ContactKind::Enter) {
        rt().deliverContact(kind, bus(), obj(path));
    }
    /// Frames of kFrame until `seconds` more real time has passed (game time too while
    /// the time scale is 1).
    void advance(double seconds) {
        const double end = rt().realTime() + seconds - 1e-6;
        while (rt().realTime() < end) rt().step(kFrame);
    }
    /// Frames until the game clock reads `since` + `seconds` (`since` a reading of time()).
    void advanceTo(double since, double seconds) {
        while (rt().time() < since + seconds - 1e-6) rt().step(kFrame);
    }
    /// Game seconds from now until `done` holds, checked after every frame of kFrame;
    /// -1 when it does not within `limit` seconds of real time.
    template <class F> double secondsUntil(F done, double limit = 40) {
        const double from = rt().time(), realFrom = rt().realTime();
        while (!done()) {
            if (rt().realTime() - realFrom > limit) return -1;
            rt().step(kFrame);
        }
        return rt().time() - from;
    }
    std::vector<std::string> adsSince(std::size_t from) {
        const auto& all = rt().ads().requests();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    std::size_t logCount(const std::string& line) {
        std::size_t n = 0;
        for (const auto& l : rt().log().lines()) n += l == line ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<hw::Runtime> rt_;
};

}  // namespace finishtest

#pragma once
// A runtime with a small scene built from inline JSON, for the passenger and mission
// trigger components: look-ups by path, contacts delivered as the physics step does, and
// whole frames of game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/scene/SceneDesc.h"
#include "support/QuietServices.h"

namespace missiontest {

class MissionScene : public ::testing::Test {
protected:
    explicit MissionScene(hw::RuntimeServices services = testsupport::quietServices())
        : rt(std::move(services)) {}

    /// Builds `json` as the running scene; false (and a test failure) when it is refused.
    bool build(const std::string& json) {
        std::string error;
        auto desc = rt.scenes().parseSceneText(json, "Mission.json", error);
        EXPECT_NE(desc, nullptr) << error;
        if (!desc) return false;
        rt.setScene(*desc);
        return true;
    }
    /// The object at `path`, or nullptr when there is none (destroyed, never built).
    hw::SceneObject* find(const std::string& path) const { return rt.scene().findByPath(path); }
    hw::SceneObject& obj(const std::string& path) const {
        hw::SceneObject* o = find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    /// A trigger-enter contact between two objects, between frames.
    void enter(const std::string& a, const std::string& b) {
        rt.deliverContact(hw::ContactKind::Enter, obj(a), obj(b));
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    void run(float seconds, float dt = 0.1f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    mutable hw::Runtime rt;
};

}  // namespace missiontest

#pragma once
// The real main menu with sound on, for tests that use it with keys and console lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "state/ConsoleStatics.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

namespace menutest {

constexpr float kFrame = 1.0f / 60.0f;

class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        hw::state::resetStatics();
        rt.prefs().setInt("Sound", 1);
        rt.loadScene("Mainmenu");
        rt.applyPendingSceneChange();
        ASSERT_EQ(rt.sceneName(), "Mainmenu");
        rt.step(kFrame);
    }
    /// A key down and up, a frame each.
    void tap(hw::Key k) {
        rt.input().queueKey(k, true);
        rt.step(kFrame);
        rt.input().queueKey(k, false);
        rt.step(kFrame);
    }
    /// One console line that must succeed, then a frame.
    void run(const std::string& line) {
        hw::ConsoleResult r = console.run(line);
        ASSERT_TRUE(r.ok()) << line << ": " << r.message;
        rt.step(kFrame);
    }
    bool active(const char* path) { return rt.scene().findByPath(path)->activeInHierarchy(); }

    hw::Runtime rt{testsupport::quietServices()};
    hw::Console console{rt, hw::state::consoleStatics()};
};

}  // namespace menutest

// The loading panel's bar: 0.1 s after it is shown it loads the level scene of the mode
// in the background, follows the progress, and lets the scene in exactly at 0.9.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/FrontendWorld.h"
#include "frontend/LoadingBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "support/TempFolder.h"

using fetest::FrontendWorld;

namespace {

constexpr const char* kPanel = R"({"objects": [
  {"name": "Loading", "active": false, "components": [{"type": "LoadingBar", "LoadBar": "Loading/Bar", "Caption": "Loading/Caption"}],
   "children": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.25}]},
                {"name": "Caption", "components": [{"type": "Text", "text": "Loading level..."}]}]}
]})";

struct Shown {
    std::vector<float> fills;      // the bar's fill at the end of each frame on this screen
    std::string sceneAfter;
};

// Shows the panel and runs frames until the scene changes or `seconds` pass.
Shown showPanel(FrontendWorld& w, float seconds = 2) {
    w.scene(kPanel);
    w.object("Loading").setActive(true);
    Shown s;
    for (float t = 0; t < seconds; t += 0.01f) {
        w.rt().step(0.01f);
        if (w.rt().sceneName() != "test") break;
        s.fills.push_back(w.object("Loading/Bar").get<hw::Image>()->fillAmount);
    }
    s.sceneAfter = w.rt().sceneName();
    return s;
}

}  // namespace

TEST(LoadingBar, LoadsTheLevelSceneOfTheModeAndHoldsItUntilTheBarShowsNineTenths) {
    for (auto [mode, scene] : {std::pair{1, "GamePlay"}, std::pair{2, "ParkingScene"}}) {
        SCOPED_TRACE(scene);
        FrontendWorld w;
        w.prefs().setInt(hw::keys::mode, mode);
        w.scene(kPanel);
        w.object("Loading").setActive(true);
        auto& bar = *w.object("Loading").get<hw::frontend::LoadingBar>();
        auto& image = *w.object("Loading/Bar").get<hw::Image>();

        // The authored fill stays for the first 0.1 s of game time.
        w.advance(0.09f);
        // A load started too early may already have replaced the screen, and the bar with it.
        ASSERT_EQ(w.rt().sceneName(), "test");
        EXPECT_EQ(bar.async, nullptr);
        EXPECT_EQ(image.fillAmount, 0.25f);
        w.advance(0.02f);
        ASSERT_NE(bar.async, nullptr);
        std::shared_ptr<hw::SceneLoad> load = bar.async;
        EXPECT_EQ(load->sceneName(), scene);

        // The bar shows each frame the progress of the frame before, never above 0.9;
        // the load reaches 0.9 and is held there until the bar has shown it.
        float progressBefore = load->progress();
        while (load->progress() < 0.9f) {
            w.rt().step(0.01f);
            ASSERT_EQ(w.rt().sceneName(), "test");
            EXPECT_EQ(image.fillAmount, progressBefore);
            EXPECT_LE(image.fillAmount, 0.9f);
            progressBefore = load->progress();
        }
        EXPECT_FALSE(load->allowSceneActivation());
        EXPECT_LT(image.fillAmount, 0.9f);
        w.rt().step(0.01f);  // the bar shows 0.9, activation is allowed, the level comes in
        EXPECT_EQ(w.rt().sceneName(), scene);
        EXPECT_TRUE(load->isDone());
    }
}

TEST(LoadingBar, AnotherModeLoadsNothingAndTheScreenStays) {
    for (int mode : {0, 3, -1}) {
        FrontendWorld w;
        if (mode) w.prefs().setInt(hw::keys::mode, mode);
        Shown s = showPanel(w, 3);
        EXPECT_EQ(s.sceneAfter, "test") << "mode " << mode;
        EXPECT_EQ(s.fills.back(), 0.25f);
        EXPECT_EQ(w.object("Loading").get<hw::frontend::LoadingBar>()->async, nullptr);
    }
}

TEST(LoadingBar, ALevelSceneThatIsNotThereIsSaidOnThePanelAndTheLevelScreenComesBack) {
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder("haulway-no-level-scenes");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "LevelSelection.json") << R"({"objects": []})";
    FrontendWorld w(dir.string());
    w.prefs().setInt(hw::keys::mode, 2);
    w.mark();
    Shown s = showPanel(w, 2);
    EXPECT_EQ(s.sceneAfter, "test");  // the message stays up a while
    EXPECT_LT(s.fills.back(), 0.9f);
    EXPECT_EQ(w.object("Loading/Caption").get<hw::Text>()->text, hw::frontend::LoadingBar::kCannotLoad);
    EXPECT_EQ(w.log(), (std::vector<std::string>{
                           "scene ParkingScene not loaded: scenes/ParkingScene.json: no such scene file",
                           "loading panel: ParkingScene could not be loaded, back to the levels"}));
    w.advance(1.5f);
    EXPECT_EQ(w.rt().sceneName(), "LevelSelection");
}

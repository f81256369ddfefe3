// The settings dialog's pages on the real main menu, used as a player would: every change
// shows at once and is kept in the store for the next run; a binding waits for a key,
// Escape cancels, Backspace clears, a key bound twice is shown; "Reset to defaults"
// brings everything back; the music switch keeps its keys and behaviour beside them.
#include "MainMenuFixture.h"
#include "platform/ui/Text.h"
#include "settings/SettingsPages.h"

using namespace hw;

namespace {

constexpr const char* kPages = "Canvas/SettingsDialog/Pages/";

class SettingsPagesTest : public menutest::MainMenuScene {
protected:
    void SetUp() override {
        MainMenuScene::SetUp();
        run("press Canvas/Settings");
    }
    std::string label(const std::string& path) {
        SceneObject* o = rt.scene().findByPath(path);
        Text* t = o ? o->get<Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : std::string();
    }
};

}  // namespace

TEST_F(SettingsPagesTest, ChangesShowAtOnceAndAreKeptInTheStore) {
    struct Case {
        int page;
        const char* button;  // below the pages
        const char* value;   // the label that shows the value
        const char* shown;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {0, "Display/Mode/Value", "Display/Mode/Value/Label", "Full screen", "fullscreen", 1},
        {0, "Display/Size/Value", "Display/Size/Value/Label", "960 x 540", "windowWidth", 960},
        {0, "Display/Vsync/Value", "Display/Vsync/Value/Label", "Off", "vsync", 0},
        {0, "Display/Quality/Value", "Display/Quality/Value/Label", "Low", "graphicsQuality", 0},
        {1, "Audio/Master/Down", "Audio/Master/Value/Label", "90 %", "masterVolume", 90},
        {1, "Audio/Music/Down", "Audio/Music/Value/Label", "90 %", "musicVolume", 90},
        {1, "Audio/Effects/Up", "Audio/Effects/Value/Label", "100 %", "effectsVolume", 100},  // already at the top
        {3, "Driving/Camera/Value", "Driving/Camera/Value/Label", "High", "cameraView", 1},
        {3, "Driving/Sensitivity/Up", "Driving/Sensitivity/Value/Label", "110 %", "steeringSensitivity", 110},
        {3, "Driving/OnScreen/Value", "Driving/OnScreen/Value/Label", "Steering wheel", "onScreenControls", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        run("press Canvas/SettingsDialog/Tabs/Tab" + std::string(c.page == 0 ? "Display" : c.page == 1 ? "Audio" : c.page == 2 ? "Controls" : "Driving"));
        run("press " + std::string(kPages) + c.button);
        EXPECT_EQ(label(std::string(kPages) + c.value), c.shown);
        EXPECT_EQ(rt.prefs().getInt(c.key), c.stored);
    }
    EXPECT_FLOAT_EQ(rt.audio().listenerGain(), 0.9f) << "the master volume applies at once";
    EXPECT_EQ(rt.mobileControlType(), 2) << "the levels open with the chosen steering";
    EXPECT_EQ(state::uiButtons::controller, 2);

    // The next run reads what this one stored.
    Runtime next{[&] {
        RuntimeServices s = testsupport::quietServices();
        s.prefs = Preferences::inMemory();
        for (const std::string& k : rt.prefs().keys()) {
            if (rt.prefs().getString(k).empty()) s.prefs->setInt(k, rt.prefs().getInt(k));
            else s.prefs->setString(k, rt.prefs().getString(k));
        }
        return s;
    }()};
    EXPECT_EQ(next.playerSettings(), rt.playerSettings());

    run("press Canvas/SettingsDialog/Reset");
    EXPECT_EQ(rt.prefs().getInt("masterVolume"), 100);
    EXPECT_EQ(rt.prefs().getInt("fullscreen"), 0);
    EXPECT_EQ(rt.prefs().getInt("cameraView"), 0);
    EXPECT_EQ(label(std::string(kPages) + "Driving/Camera/Value/Label"), "Chase");
}

TEST_F(SettingsPagesTest, EveryActionHasItsRowOnTheControlsPage) {
    auto* pages = rt.scene().findByPath("Canvas/SettingsDialog")->get<settings::SettingsPages>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->bindingRows.size(), kActionCount) << "an action the player cannot rebind";
    for (std::size_t a = 0; a < kActionCount; ++a)
        EXPECT_EQ(label(pages->bindingRows[a]->path() + "/Name"), actionLabel(static_cast<Action>(a)));
}

TEST_F(SettingsPagesTest, RebindingWaitsForAKeyAndShowsConflicts) {
    run("press Canvas/SettingsDialog/Tabs/TabControls");
    const std::string accel = std::string(kPages) + "Controls/Bind1/";
    run("press " + accel + "Key1");
    EXPECT_EQ(label(accel + "Key1/Label"), "...");
    tap(Key::Escape);  // cancels: the exit dialog does not open, nothing changes
    EXPECT_FALSE(rt.scene().findByPath("Canvas/ExitDialog")->activeInHierarchy());
    EXPECT_EQ(label(accel + "Key1/Label"), "Up arrow");

    run("press " + accel + "Key1");
    tap(Key::Down);  // an arrow is captured, not a focus move; it brakes too: a conflict
    EXPECT_EQ(label(accel + "Key1/Label"), "Down arrow");
    EXPECT_EQ(rt.prefs().getString("bind.Accelerate.0"), "Down");
    EXPECT_EQ(label(accel + "Conflict"), "also Brake / reverse");
    EXPECT_EQ(label(std::string(kPages) + "Controls/Bind2/Conflict"), "also Accelerate");
    EXPECT_FALSE(label("Canvas/SettingsDialog/Conflicts").empty());

    run("press " + accel + "Key1");
    tap(Key::Backspace);
    EXPECT_EQ(label(accel + "Key1/Label"), "-");
    EXPECT_EQ(label(accel + "Conflict"), "");
    EXPECT_TRUE(label("Canvas/SettingsDialog/Conflicts").empty());

    run("press " + accel + "Pad");
    tap(Key::Q);  // a keyboard key is refused for the controller slot
    EXPECT_EQ(label(accel + "Pad/Label"), "-");
    run("press " + accel + "Pad");
    tap(Key::PadRB);
    EXPECT_EQ(label(accel + "Pad/Label"), "Controller RB");
    EXPECT_EQ(rt.prefs().getString("bind.Accelerate.2"), "PadRB");
}

TEST_F(SettingsPagesTest, TheMusicSwitchKeepsItsKeysBesideThePages) {
    run("press Canvas/SettingsDialog/MusicOff");
    EXPECT_EQ(rt.prefs().getInt("Sound"), 0);
    EXPECT_EQ(rt.volume(), 0.0f);
    run("press Canvas/SettingsDialog/MusicOn");
    EXPECT_EQ(rt.prefs().getInt("Sound"), 1);
    run("press Canvas/SettingsDialog/Close");
    EXPECT_FALSE(rt.scene().findByPath("Canvas/SettingsDialog")->activeInHierarchy());
}

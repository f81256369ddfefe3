// The main menu: the sound setting applied each time it becomes active, its dialogs and
// the back key, and which operations click and advertise.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/FrontendWorld.h"
#include "platform/audio/AudioSource.h"
#include "state/PrefKeys.h"

using fetest::FrontendWorld;
using Strings = std::vector<std::string>;

namespace {

// The fields of the mainmenu component name other objects by path, and btnAudSource points back at
// Menu itself, so the AudioSource next to the component counts the clicks. Settings and Exit start
// inactive, while MusicOff and MusicOn are authored active under the closed Settings.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [
    {"type": "mainmenu", "settingsDia": "Settings", "musicoff": "Settings/MusicOff", "musicon": "Settings/MusicOn",
     "exitDia": "Exit", "btnAudSource": "Menu"},
    {"type": "AudioSource", "clip": "click"}
  ]},
  {"name": "Settings", "active": false, "children": [{"name": "MusicOff"}, {"name": "MusicOn"}]},
  {"name": "Exit", "active": false}
]})";

// One menu screen; a fresh one per case of a table.
struct MenuWorld {
    FrontendWorld w;
    // The mark comes after the first frame to drop the "hide bottom-left" request of the menu's
    // start, so ads() and urls() then list what the tested operation asked for.
    void open() {
        w.scene(kMenu);
        w.rt().step(0.01f);
        w.mark();
    }
    void call(const char* op) { w.rt().callOperation(*w.object("Menu").getByClass("mainmenu"), op); }
    // The count is cumulative, so callers compare it before and after an operation.
    int clicks() { return w.object("Menu").get<hw::AudioSource>()->playCount(); }
    // Reads the object's own flag, not its visibility: Settings/MusicOff can be true here while
    // its parent Settings is closed.
    bool self(const char* path) { return w.object(path).activeSelf(); }
};

// Inheriting MenuWorld gives the tests w, open() and call() directly; the operations table builds
// a new MenuWorld per case instead.
struct MainMenu : ::testing::Test, MenuWorld {};

}  // namespace

TEST_F(MainMenu, SoundSettingSetsTheVolumeAndTheMusicSwitch) {
    struct Case {
        std::optional<int> sound;
        float volume;        // the volume before is 0.5, so "unchanged" shows
        bool offShown, onShown;
    };
    // A missing setting acts like 0: silence, with MusicOn shown. With 1 the volume is full and
    // MusicOff shows. The value 4 matches neither, so the volume stays 0.5 and both switches keep
    // their authored active state.
    for (Case c : {Case{std::nullopt, 0, false, true}, Case{0, 0, false, true}, Case{1, 1, true, false},
                   Case{4, 0.5f, true, true}}) {
        // Sound must be stored before scene() builds the menu, because it is read on activation,
        // and a shared world would carry over the volume of the case before.
        FrontendWorld fresh;
        if (c.sound) fresh.prefs().setInt(hw::keys::Sound, *c.sound);
        fresh.rt().setVolume(0.5f);
        fresh.scene(kMenu);
        SCOPED_TRACE("Sound " + std::to_string(c.sound.value_or(-1)));
        EXPECT_EQ(fresh.rt().volume(), c.volume);
        EXPECT_EQ(fresh.object("Settings/MusicOff").activeSelf(), c.offShown);
        EXPECT_EQ(fresh.object("Settings/MusicOn").activeSelf(), c.onShown);
    }
}

TEST_F(MainMenu, EachActivationRestoresAStoppedClockAndReadsSoundAgain) {
    w.rt().setTimeScale(0);
    open();
    EXPECT_EQ(w.rt().timeScale(), 1.0f);
    EXPECT_TRUE(w.rt().os().keptAwake());
    EXPECT_EQ(w.rt().ads().requests(), Strings{"hide bottom-left"});

    // Switching the object off and on runs the activation a second time. Sound was unset the first
    // time, which left MusicOff hidden, so finding it shown at the end proves the setting was read
    // anew.
    w.object("Menu").setActive(false);
    w.rt().setTimeScale(0.5f);  // only a stopped clock is restored
    w.prefs().setInt(hw::keys::Sound, 1);
    w.object("Menu").setActive(true);
    EXPECT_EQ(w.rt().timeScale(), 0.5f);
    EXPECT_EQ(w.rt().volume(), 1.0f);
    EXPECT_TRUE(self("Settings/MusicOff"));
}

TEST_F(MainMenu, OperationsClickAdvertiseAndActAsTheirButtonsSay) {
    struct Case {
        const char* op;
        bool clicks;
        Strings ads;
        Strings urls;
        // Null means the operation must leave the scene at "test"; a check that is given replaces
        // that test.
        std::function<void(MenuWorld&)> check;
    };
    const std::vector<Case> cases{
        {"Play", true, {"interstitial"}, {}, [](MenuWorld& t) { EXPECT_EQ(t.w.rt().sceneName(), "ModeScene"); }},
        {"VehSel", true, {}, {}, [](MenuWorld& t) { EXPECT_EQ(t.w.rt().sceneName(), "ModeScene"); }},
        {"more", true, {}, {""}, nullptr},
        {"rate", true, {}, {"https://store.test/store/apps/details?id=com.test.haulway"}, nullptr},
        {"privacy", true, {}, {"https://example.test/privacy"}, nullptr},
        {"quit", true, {"rect-banner bottom-left"}, {}, [](MenuWorld& t) { EXPECT_TRUE(t.self("Exit")); }},
        {"yes", true, {}, {}, [](MenuWorld& t) { EXPECT_TRUE(t.w.rt().os().quitRequested()); }},
        {"no", true, {"interstitial", "hide bottom-left"}, {}, [](MenuWorld& t) { EXPECT_FALSE(t.self("Exit")); }},
        {"settings", true, {"rect-banner bottom-left"}, {}, [](MenuWorld& t) { EXPECT_TRUE(t.self("Settings")); }},
        {"settingclose", true, {"interstitial", "hide bottom-left"}, {},
         [](MenuWorld& t) { EXPECT_FALSE(t.self("Settings")); }},
        {"musicOnn", true, {}, {}, [](MenuWorld& t) {
             EXPECT_EQ(t.w.prefs().getInt(hw::keys::Sound), 1);
             EXPECT_EQ(t.w.rt().volume(), 1.0f);
             EXPECT_TRUE(t.self("Settings/MusicOff"));
             EXPECT_FALSE(t.self("Settings/MusicOn"));
         }},
        {"musicOfff", false, {}, {}, [](MenuWorld& t) {
             EXPECT_EQ(t.w.prefs().getInt(hw::keys::Sound), 0);
             EXPECT_EQ(t.w.rt().volume(), 0.0f);
             EXPECT_FALSE(t.self("Settings/MusicOff"));
             EXPECT_TRUE(t.self("Settings/MusicOn"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        MenuWorld t;
        // musicOnn starts from sound off so that turning it on is a real change; the other
        // operations start from sound on. The std::string makes == compare text, where two char
        // pointers would compare addresses.
        t.w.prefs().setInt(hw::keys::Sound, c.op == std::string("musicOnn") ? 0 : 1);
        t.open();
        // The dialog is opened directly, not through quit or settings, so no extra click or banner
        // request enters the counts.
        if (c.op == std::string("no")) t.w.object("Exit").setActive(true);
        if (c.op == std::string("settingclose")) t.w.object("Settings").setActive(true);
        const int before = t.clicks();
        t.call(c.op);
        EXPECT_EQ(t.clicks() - before, c.clicks ? 1 : 0);
        t.w.rt().step(0.01f);  // a requested scene change applies at the end of the frame
        EXPECT_EQ(t.w.ads(), c.ads);
        EXPECT_EQ(t.w.urls(), c.urls);
        if (c.check)
            c.check(t);
        else
            EXPECT_EQ(t.w.rt().sceneName(), "test");
    }
}

TEST_F(MainMenu, BackKeyOpensTheExitDialogWhateverIsOpen) {
    open();
    // Settings stays open during the key presses to show that Escape does not close it; the mark
    // after it drops the banner request that opening it made.
    call("settings");
    w.mark();
    for (int i = 0; i < 2; ++i) {
        w.rt().input().queueKey(hw::Key::Escape, true);
        for (int held = 0; held < 3; ++held) w.rt().step(0.01f);  // a held key counts once
        w.rt().input().queueKey(hw::Key::Escape, false);
        w.rt().step(0.01f);
    }
    EXPECT_TRUE(self("Exit"));
    EXPECT_TRUE(self("Settings"));
    // Each press asks for the banner again, even with the dialog already open.
    EXPECT_EQ(w.ads(), (Strings{"rect-banner bottom-left", "rect-banner bottom-left"}));
    call("no");
    EXPECT_FALSE(self("Exit"));
    EXPECT_EQ(w.rt().sceneName(), "test");
}

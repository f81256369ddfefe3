// The player's settings and key bindings: kept in the store and read back, defaults for
// what was never written, values out of range or unknown brought back to sound ones,
// conflicts found, and the first window's size.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/prefs/Preferences.h"
#include "platform/settings/PlayerSettings.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(PlayerSettings, RoundTripThroughTheStoreAndDefaultsForWhatWasNeverWritten) {
    auto prefs = Preferences::inMemory();
    EXPECT_EQ(loadSettings(*prefs), PlayerSettings{});
    EXPECT_TRUE(prefs->keys().empty()) << "reading writes nothing";

    // Several values are zero on purpose to the test: a stored 0 has to come back as 0 and not be
    // treated as a setting that was never written.
    PlayerSettings s;
    s.fullscreen = true;
    s.window = {1600, 900};
    s.vsync = false;
    s.graphicsQuality = 0;
    s.masterVolume = 40;
    s.musicVolume = 0;
    s.effectsVolume = 75;
    s.steeringSensitivity = 130;
    s.onScreenControls = 2;
    s.cameraView = 2;
    ASSERT_TRUE(s.bindings.bind(Action::Accelerate, 0, Key::I));
    s.bindings.unbind(Action::Accelerate, 1);
    ASSERT_TRUE(s.bindings.bind(Action::Pause, kPadSlot, Key::PadY));
    saveSettings(*prefs, s);
    // Compares the whole struct, bindings included, so the unbound slot must come back empty too
    // and not be filled with a default.
    EXPECT_EQ(loadSettings(*prefs), s);
    // The keys other branches of the game read are the shared ones.
    EXPECT_EQ(prefs->getInt("graphicsQuality"), 0);
    EXPECT_EQ(prefs->getInt("masterVolume"), 40);
    EXPECT_EQ(prefs->getInt("musicVolume"), 0);
    EXPECT_EQ(prefs->getInt("effectsVolume"), 75);
    EXPECT_EQ(prefs->getInt("cameraView"), 2);
    // A binding's key is "bind.", the action's name and the slot number. The value is the name of
    // the key, not its enum number.
    EXPECT_EQ(prefs->getString("bind.Accelerate.0"), "I");
    EXPECT_EQ(prefs->getString("bind.Accelerate.1"), "");
}

TEST(PlayerSettings, BadStoredValuesComeBackSound) {
    auto prefs = Preferences::inMemory();
    // Most numbers go to the nearest end of their range: 250 becomes 100, -4 becomes 0, quality 7
    // becomes 2 and sensitivity 1 becomes 50.
    prefs->setInt("masterVolume", 250);
    prefs->setInt("effectsVolume", -4);
    prefs->setInt("graphicsQuality", 7);
    prefs->setInt("steeringSensitivity", 1);
    // This one is not moved to the nearest end: 3 comes back as 0, although 2 is a value that is
    // kept.
    prefs->setInt("onScreenControls", 3);
    prefs->setInt("cameraView", 99);
    // The size is judged as a pair and dropped as a whole, giving WindowSize{}, not raised to some
    // smallest size.
    prefs->setInt("windowWidth", 20);  // too small to show a dialog
    prefs->setInt("windowHeight", 20);
    // Slots 0 and 1 take keyboard keys and slot 2 takes a controller button. An unknown name or
    // the wrong kind leaves that slot empty; it does not stop the rest from loading.
    prefs->setString("bind.Reverse.0", "NoSuchKey");
    prefs->setString("bind.SteerLeft.0", "PadA");   // a controller button in a keyboard slot
    prefs->setString("bind.Pause.2", "Q");          // a key in the controller slot
    const PlayerSettings s = loadSettings(*prefs);
    EXPECT_EQ(s.masterVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.graphicsQuality, 2);
    EXPECT_EQ(s.steeringSensitivity, 50);
    EXPECT_EQ(s.onScreenControls, 0);
    EXPECT_EQ(s.cameraView, kCameraViews - 1);
    EXPECT_EQ(s.window, WindowSize{});
    EXPECT_FALSE(s.bindings.slot(Action::Reverse, 0));
    EXPECT_FALSE(s.bindings.slot(Action::SteerLeft, 0));
    EXPECT_FALSE(s.bindings.slot(Action::Pause, kPadSlot));
    EXPECT_EQ(s.bindings.slot(Action::Reverse, 1), Key::S) << "the other slot keeps its default";
}

TEST(Bindings, KeysGoOnlyToTheirKindOfSlotAndConflictsAreNamed) {
    Bindings b = Bindings::defaults();
    EXPECT_TRUE(b.conflicting().empty()) << "the defaults do not clash";
    // A refused bind returns false. The three cases are a controller button in a keyboard slot, a
    // key in the controller slot, and a slot number that does not exist.
    EXPECT_FALSE(b.bind(Action::Pause, 0, Key::PadStart));
    EXPECT_FALSE(b.bind(Action::Pause, kPadSlot, Key::P));
    EXPECT_FALSE(b.bind(Action::Pause, 7, Key::P));

    // A key already in use is still accepted; clashes are reported separately. The action passed
    // to conflicts is left out of its own answer, so each side names the other, while conflicting
    // lists both.
    ASSERT_TRUE(b.bind(Action::Pause, 1, Key::W));  // W also accelerates
    EXPECT_EQ(b.conflicts(Action::Pause, Key::W), std::vector<Action>{Action::Accelerate});
    EXPECT_EQ(b.conflicts(Action::Accelerate, Key::W), std::vector<Action>{Action::Pause});
    EXPECT_EQ(b.conflicting(), (std::vector<Action>{Action::Accelerate, Action::Pause}));
    b.unbind(Action::Pause, 1);
    EXPECT_TRUE(b.conflicting().empty());
}

TEST(PlayerSettings, TheFirstWindowIsTheLastOneOrFourFifthsOfTheDesktop) {
    struct Case { WindowSize last; int dw, dh; WindowSize expected; };
    const Case cases[] = {
        {{}, 1920, 1080, {1536, 864}},
        {{}, 1280, 1024, {1024, 819}},
        {{1400, 800}, 1920, 1080, {1400, 800}},
        {{2560, 1440}, 1920, 1080, {1536, 864}},  // the last desktop was bigger
        {{}, 0, 0, {1280, 720}},                  // desktop unknown
        {{}, 640, 480, {640, 384}},
    };
    // Four fifths of 1920x1080 is 1536x864, and 1024 x 0.8 = 819.2 is cut to 819. A last size is
    // used when it fits the desktop. For 640x480 the width would be 512 and is raised to 640,
    // while the height stays 384. An unknown desktop gives 1280x720.
    for (const Case& c : cases) {
        WindowSize w = firstWindowSize(c.last, c.dw, c.dh);
        EXPECT_EQ(w, c.expected) << c.dw << "x" << c.dh << " last " << c.last.width << "x" << c.last.height;
    }
}

TEST(PlayerSettings, AppliedSettingsAreStoredAndReachTheAudioGroupsAtOnce) {
    Runtime rt{testsupport::quietServices()};
    // Starting from the current settings means that just the two volumes below differ when they
    // are applied.
    PlayerSettings s = rt.playerSettings();
    s.masterVolume = 50;
    s.musicVolume = 20;
    const auto before = rt.settingsRevision();
    // No step follows before the checks, so storing, the revision and the audio levels must all be
    // up to date when this call returns.
    rt.applySettings(s);
    EXPECT_GT(rt.settingsRevision(), before);
    EXPECT_EQ(rt.prefs().getInt("masterVolume"), 50);
    // The listener gain is the game's switch times the master volume: 1 x 50/100 = 0.5 here, and 0
    // x 0.5 = 0 further down. The music level stays at its own 20 and is not scaled by the master.
    rt.setVolume(1);
    EXPECT_FLOAT_EQ(rt.volume(), 1.0f) << "the game's own switch keeps its 0 or 1";
    EXPECT_FLOAT_EQ(rt.audio().listenerGain(), 0.5f);
    EXPECT_EQ(rt.audio().levels().music, 20);
    rt.setVolume(0);
    EXPECT_FLOAT_EQ(rt.audio().listenerGain(), 0.0f) << "the Sound switch still mutes everything";
}

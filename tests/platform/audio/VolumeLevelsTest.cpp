// The player's volume levels: read from the preferences, applied by the audio device to
// the listener and to each group's sources, under the "Sound" switch.
#include <gtest/gtest.h>

#include <optional>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VolumeLevels.h"
#include "platform/prefs/Preferences.h"

using namespace hw;

TEST(VolumeLevels, StoredValuesAreReadWithDefaultsAndClamped) {
    struct Case {
        const char* what;
        std::optional<int> master, music, effects;
        VolumeLevels expected;
    };
    const Case cases[] = {
        {"nothing stored: full volume", {}, {}, {}, {100, 100, 100}},
        {"stored levels", 80, 40, 0, {80, 40, 0}},
        {"only music stored", {}, 25, {}, {100, 25, 100}},
        {"out of range", -20, 150, 100, {0, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = Preferences::inMemory();
        if (c.master) prefs->setInt(kMasterVolumeKey, *c.master);
        if (c.music) prefs->setInt(kMusicVolumeKey, *c.music);
        if (c.effects) prefs->setInt(kEffectsVolumeKey, *c.effects);
        EXPECT_EQ(readVolumeLevels(*prefs), c.expected);
    }
}

TEST(VolumeLevels, GroupsScaleTheirSourcesAndTheSoundSwitchStillMutesAll) {
    audiotest::ClipFolder clips;
    RuntimeServices services;
    services.echoLog = false;
    services.audio = std::make_unique<AudioDevice>(clips.dir());
    services.prefs = Preferences::inMemory();
    services.prefs->setInt(kMusicVolumeKey, 50);
    Runtime rt(std::move(services));
    AudioDevice& audio = rt.audio();

    // The levels stored before start are in force from the first frame.
    EXPECT_EQ(audio.levels(), (VolumeLevels{100, 50, 100}));

    Scene& scene = rt.newScene("levels");
    auto& music = scene.createObject("Music").add<AudioSource>();
    music.group = "music";
    music.volume = 0.8f;
    auto& click = scene.createObject("Click").add<AudioSource>();
    auto& odd = scene.createObject("Odd").add<AudioSource>();
    odd.group = "voices";
    scene.activateAll();
    EXPECT_FLOAT_EQ(audio.sourceGain(music), 0.4f);
    EXPECT_FLOAT_EQ(audio.sourceGain(click), 1.0f);
    // An unknown group is said once and plays with the effects.
    EXPECT_EQ(odd.audioGroup(), AudioGroup::Effects);
    int said = 0;
    for (auto& l : rt.log().lines()) said += l.find("unknown group 'voices'") != std::string::npos;
    EXPECT_EQ(said, 1);

    // The settings page writes the levels and applies them at once.
    rt.prefs().setInt(kMasterVolumeKey, 60);
    rt.prefs().setInt(kEffectsVolumeKey, 30);
    audio.applyVolumePreferences(rt.prefs());
    EXPECT_FLOAT_EQ(audio.sourceGain(click), 0.3f);
    EXPECT_FLOAT_EQ(audio.sourceGain(music), 0.4f);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.6f);

    // "Sound" off mutes whatever the levels say; on again restores them.
    rt.setVolume(0);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.0f);
    rt.setVolume(1);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.6f);
}

// The player's volume levels: read with the settings at start, applied by the audio
// device to the listener and to each group's sources, under the "Sound" switch.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VolumeLevels.h"
#include "platform/prefs/Preferences.h"
#include "platform/settings/PlayerSettings.h"

using namespace hw;

TEST(VolumeLevels, GroupsScaleTheirSourcesAndTheSoundSwitchStillMutesAll) {
    audiotest::ClipFolder clips;
    RuntimeServices services;
    services.echoLog = false;
    services.audio = std::make_unique<AudioDevice>(clips.dir());
    services.prefs = Preferences::inMemory();
    services.prefs->setInt(settingkeys::MusicVolume, 50);
    services.prefs->setInt(settingkeys::EffectsVolume, 140);  // a hand-edited store
    Runtime rt(std::move(services));
    AudioDevice& audio = rt.audio();

    // The levels stored before start are in force from the first frame, kept in range.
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

    // The settings page applies new levels at once (and they are stored).
    PlayerSettings s = rt.playerSettings();
    s.masterVolume = 60;
    s.effectsVolume = 30;
    rt.applySettings(s);
    EXPECT_FLOAT_EQ(audio.sourceGain(click), 0.3f);
    EXPECT_FLOAT_EQ(audio.sourceGain(music), 0.4f);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.6f) << "the master level counts once";
    EXPECT_EQ(rt.prefs().getInt(settingkeys::EffectsVolume), 30);

    // "Sound" off mutes whatever the levels say; on again restores them.
    rt.setVolume(0);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.0f);
    rt.setVolume(1);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.6f);
    rt.applySettings(s);
    EXPECT_FLOAT_EQ(audio.listenerGain(), 0.6f) << "applying the same settings again changes nothing";
}

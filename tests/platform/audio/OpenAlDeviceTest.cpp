// The OpenAL device on whatever this machine has: a sound card, OpenAL's null driver
// (ALSOFT_DRIVERS=null), mixing without output, or nothing (silent). It must come up in
// every case; where OpenAL runs, its voices must follow the AudioSources.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbisWriter.h"
#include "platform/audio/OpenAlDevice.h"

using namespace hw;

namespace {

int linesWith(Log& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines()) n += l.find(text) != std::string::npos;
    return n;
}

// A runtime on the OpenAL device over `clips` (whichever backend this machine gives).
std::unique_ptr<Runtime> openAlRuntime(const audiotest::ClipFolder& clips) {
    Log startup(false);
    RuntimeServices services;
    services.echoLog = false;
    services.audio = makeOpenAlDevice(startup, clips.dir());
    return std::make_unique<Runtime>(std::move(services));
}

}  // namespace

TEST(OpenAlDevice, ComesUpWithOrWithoutASoundCardAndSaysSoOnce) {
    audiotest::ClipFolder clips;
    Log log(false);
    auto device = makeOpenAlDevice(log, clips.dir());
    ASSERT_NE(device, nullptr);
    EXPECT_LE(linesWith(log, "no sound device"), 1);
    if (device->description() == "silent") EXPECT_EQ(linesWith(log, "running silent"), 1);
    else EXPECT_EQ(linesWith(log, "running silent"), 0);
    EXPECT_NE(device->clips().find("half", log), nullptr);
}

TEST(OpenAlDevice, VoicesFollowTheSources) {
    audiotest::ClipFolder clips;
    Log startup(false);
    RuntimeServices services;
    services.echoLog = false;
    services.audio = makeOpenAlDevice(startup, clips.dir());
    Runtime rt(std::move(services));
    AudioDevice& device = rt.audio();
    if (device.description() == "silent") GTEST_SKIP() << "OpenAL cannot run here; the silent device is covered elsewhere";

    Scene& scene = rt.newScene("audio");
    SceneObject& bus = scene.createObject("Bus");
    auto& engine = bus.add<AudioSource>();
    engine.clip = "tone";
    engine.loop = true;
    engine.playOnAwake = true;
    SceneObject& horn = scene.createObject("Horn");
    auto& hornSource = horn.add<AudioSource>();
    hornSource.clip = "nothere";
    scene.activateAll();

    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 1u);
    engine.playOneShot("tone");
    engine.playOneShot("half");
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 3u);
    engine.pause();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);
    engine.unPause();
    engine.setPitch(1.3f);
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 3u);
    engine.stop();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);

    // A one-shot asked for and stopped in the same frame never sounds.
    engine.playOneShot("tone");
    engine.stop();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);

    engine.play();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 1u);
    bus.setActive(false);
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);

    bus.setActive(true);
    engine.play();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 1u);
    rt.destroy(bus);
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);

    // A missing clip: the source says so once; the device adds nothing.
    hornSource.play();
    hornSource.playOneShot("nothere");
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 0u);
    EXPECT_EQ(linesWith(rt.log(), "nothere"), 1);

    // Leaving the scene silences what it played.
    Scene& next = rt.newScene("next");
    auto& music = next.createObject("Music").add<AudioSource>();
    music.clip = "tone";
    music.loop = true;
    music.playOnAwake = true;
    next.activateAll();
    rt.step(0.02f);
    EXPECT_EQ(device.voicesPlaying(), 1u);
    rt.newScene("after");
    EXPECT_EQ(device.voicesPlaying(), 0u);

    rt.setVolume(0);
    EXPECT_EQ(device.masterVolume(), 0.0f);
}

TEST(OpenAlDevice, ANonLoopingClipEndsWithTheSteppedClock) {
    audiotest::ClipFolder clips;
    auto runtime = openAlRuntime(clips);
    Runtime& rt = *runtime;
    if (rt.audio().description() != "OpenAL: no output")
        GTEST_SKIP() << "only the no-output mixer follows the stepped clock exactly";

    Scene& scene = rt.newScene("a");
    auto& s = scene.createObject("S").add<AudioSource>();
    s.clip = "half";
    scene.activateAll();
    s.play();
    for (int i = 0; i < 4; ++i) rt.step(0.1f);
    EXPECT_EQ(rt.audio().voicesPlaying(), 1u);
    for (int i = 0; i < 3; ++i) rt.step(0.1f);
    EXPECT_EQ(rt.audio().voicesPlaying(), 0u);
    EXPECT_FALSE(s.isPlaying());
}

// Music is decoded as it plays: a looping stream goes round its end without stopping,
// one that does not loop ends with its clip, and a stopped one can start again.
TEST(OpenAlDevice, LongCompressedClipsStreamLoopAndEnd) {
    audiotest::ClipFolder clips;
    std::string error;
    std::vector<float> tune(8000 * 21);
    for (std::size_t i = 0; i < tune.size(); ++i) tune[i] = 0.3f * static_cast<float>(std::sin(0.2 * i));
    ASSERT_TRUE(writeOggVorbis(clips.dir() / "tune.ogg", 8000, 1, tune, 0.0f, error)) << error;
    auto runtime = openAlRuntime(clips);
    Runtime& rt = *runtime;
    if (rt.audio().description() != "OpenAL: no output")
        GTEST_SKIP() << "only the no-output mixer follows the stepped clock exactly";

    Scene& scene = rt.newScene("music");
    auto& looped = scene.createObject("Looped").add<AudioSource>();
    looped.clip = "tune";
    looped.loop = true;
    looped.group = "music";
    auto& once = scene.createObject("Once").add<AudioSource>();
    once.clip = "tune";
    scene.activateAll();
    looped.play();
    once.play();
    for (int i = 0; i < 200; ++i) rt.step(0.1f);  // 20 s
    EXPECT_EQ(rt.audio().voicesPlaying(), 2u);
    for (int i = 0; i < 20; ++i) rt.step(0.1f);  // past the end
    EXPECT_EQ(rt.audio().voicesPlaying(), 1u) << "the loop goes on, the other has ended";
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    for (int i = 0; i < 250; ++i) rt.step(0.1f);  // round the loop once more
    EXPECT_EQ(rt.audio().voicesPlaying(), 1u);

    looped.stop();
    rt.step(0.1f);
    EXPECT_EQ(rt.audio().voicesPlaying(), 0u);
    looped.play();
    rt.step(0.1f);
    rt.step(0.1f);
    EXPECT_EQ(rt.audio().voicesPlaying(), 1u);

    // Another long clip on the same source streams that clip, to its own end.
    std::vector<float> longer(8000 * 30, 0.0f);
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = 0.3f * static_cast<float>(std::sin(0.1 * i));
    ASSERT_TRUE(writeOggVorbis(clips.dir() / "longer.ogg", 8000, 1, longer, 0.0f, error)) << error;
    looped.stop();
    looped.loop = false;
    looped.clip = "longer";
    looped.play();
    for (int i = 0; i < 250; ++i) rt.step(0.1f);  // 25 s: past where "tune" would end
    EXPECT_EQ(rt.audio().voicesPlaying(), 1u);
    for (int i = 0; i < 60; ++i) rt.step(0.1f);
    EXPECT_EQ(rt.audio().voicesPlaying(), 0u);
    EXPECT_EQ(linesWith(rt.log(), "tune"), 0) << "nothing to complain about";
}

// The carried voice never stops between the scenes; one nobody takes up is silenced.
TEST(OpenAlDevice, CarriedMusicKeepsItsVoiceThroughTheSceneChange) {
    audiotest::ClipFolder clips;
    auto runtime = openAlRuntime(clips);
    Runtime& rt = *runtime;
    AudioDevice& device = rt.audio();
    if (device.description() == "silent") GTEST_SKIP() << "OpenAL cannot run here";
    auto music = [&](Scene& scene) -> AudioSource& {
        auto& s = scene.createObject("Music").add<AudioSource>();
        s.clip = "tone";
        s.loop = true;
        s.playOnAwake = true;
        s.carryOver = true;
        return s;
    };
    Scene& menu = rt.newScene("menu");
    music(menu);
    menu.activateAll();
    rt.step(0.05f);
    EXPECT_EQ(device.voicesPlaying(), 1u);

    Scene& modes = rt.newScene("modes");
    EXPECT_EQ(device.voicesPlaying(), 1u) << "still sounding while the next scene comes";
    AudioSource& next = music(modes);
    modes.activateAll();
    rt.step(0.05f);
    EXPECT_EQ(device.voicesPlaying(), 1u);
    EXPECT_TRUE(next.continuesCarried());

    Scene& game = rt.newScene("game");
    game.createObject("Nothing");
    game.activateAll();
    EXPECT_EQ(device.voicesPlaying(), 1u);
    rt.step(0.05f);
    EXPECT_EQ(device.voicesPlaying(), 0u) << "no source took it up: silenced after the first frame";
}

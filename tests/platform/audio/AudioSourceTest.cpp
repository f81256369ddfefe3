// AudioSource state on the silent device: what plays, for how long, and when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbisWriter.h"

using namespace hw;

namespace {

// Every test gets its own clip folder, runtime and empty scene. Sources are made with source(),
// wait until the test calls scene->activateAll(), and sound time then moves on only through
// rt.step().
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : rt(services()) { scene = &rt.newScene("audio"); }

    // Runs while rt is being constructed, so it may use clips, which is declared earlier, but not
    // scene or objects, whose initialisers have not run yet.
    RuntimeServices services() {
        RuntimeServices s;
        s.echoLog = false;
        s.audio = std::make_unique<AudioDevice>(clips.dir());
        return s;
    }
    // The source sits on a new, uniquely named object in whatever scene points at now. The clip is
    // set before activation, so a test can still set playOnAwake and the like before calling
    // activateAll(); a source added later needs another such call.
    AudioSource& source(const std::string& clip, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject("Speaker" + std::to_string(++objects), parent);
        auto& s = o.add<AudioSource>();
        s.clip = clip;
        return s;
    }
    void steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    // Counts log lines that contain the text, not occurrences: a line naming it twice adds one.
    // Tests use it to show that a message was logged once however many calls caused it.
    int logLinesWith(const std::string& text) {
        int n = 0;
        for (auto& l : rt.log().lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    // Must stay above rt: members are built in this order, and services() passes clips.dir() on to
    // the device. Destruction runs the other way, so the runtime is gone before the folder is
    // deleted.
    audiotest::ClipFolder clips;
    Runtime rt;
    Scene* scene = nullptr;
    int objects = 0;
};

}  // namespace

TEST_F(AudioSourceTest, OperationsGiveTheExpectedState) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> act;
        bool playing, paused;
        // plays counts accepted play() calls, even when the clip turns out missing or empty. shots
        // lists the one-shot names asked for, while shotsSounding counts those still active, so a
        // stopped or missing shot is in the first but not in the second.
        int plays;
        std::vector<std::string> shots;
        std::size_t shotsSounding;
    };
    const std::vector<Case> cases = {
        {"play", [](AudioSource& s) { s.play(); }, true, false, 1, {}, 0},
        {"pause", [](AudioSource& s) { s.play(); s.pause(); }, false, true, 1, {}, 0},
        {"unpause", [](AudioSource& s) { s.play(); s.pause(); s.unPause(); }, true, false, 1, {}, 0},
        {"stop", [](AudioSource& s) { s.play(); s.stop(); }, false, false, 1, {}, 0},
        {"stop while paused", [](AudioSource& s) { s.play(); s.pause(); s.stop(); }, false, false, 1, {}, 0},
        {"play while paused restarts", [](AudioSource& s) { s.play(); s.pause(); s.play(); }, true, false, 2, {}, 0},
        {"pause with nothing playing", [](AudioSource& s) { s.pause(); }, false, false, 0, {}, 0},
        {"one-shots overlap the clip",
         [](AudioSource& s) { s.play(); s.playOneShot("tone"); s.playOneShot("half"); },
         true, false, 1, {"tone", "half"}, 2},
        {"one-shots alone do not make the clip play",
         [](AudioSource& s) { s.playOneShot("half"); }, false, false, 0, {"half"}, 1},
        {"stop ends one-shots, keeps the record",
         [](AudioSource& s) { s.playOneShot("half"); s.stop(); }, false, false, 0, {"half"}, 0},
        {"pause holds one-shots", [](AudioSource& s) { s.playOneShot("half"); s.pause(); }, false, true, 0, {"half"}, 1},
        {"empty one-shot is ignored", [](AudioSource& s) { s.playOneShot(""); }, false, false, 0, {}, 0},
        {"missing one-shot is recorded, not played",
         [](AudioSource& s) { s.playOneShot("nothere"); }, false, false, 0, {"nothere"}, 0},
        {"missing clip counts the call, plays nothing",
         [](AudioSource& s) { s.clip = "nothere"; s.play(); }, false, false, 1, {}, 0},
        {"no clip plays nothing", [](AudioSource& s) { s.clip.clear(); s.play(); }, false, false, 1, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new source for each case starts with zero counts and an empty record, although the
        // earlier ones stay in the scene. No step is run, so the checks see what the calls did at
        // once, before any sound time passes.
        AudioSource& s = source("half");
        scene->activateAll();
        c.act(s);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_EQ(s.isPaused(), c.paused);
        EXPECT_EQ(s.playCount(), c.plays);
        EXPECT_EQ(s.oneShotsPlayed(), c.shots);
        EXPECT_EQ(s.oneShotsActive(), c.shotsSounding);
    }
}

// A clip lasts its length divided by its pitch, in real seconds. The 0.5 s clip at pitch 2 lasts
// 0.25 s: it still plays after two steps (0.2 s) and is over on the third. At pitch 0.5 it lasts 1
// s and ends on the tenth.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthTimesPitchInRealTime) {
    struct Case {
        const char* what;
        std::string clip;
        bool loop;
        float pitch, timeScale;
        int stepsStillPlaying;  // of 0.1 s; the next step ends it (-1: never ends)
    };
    const std::vector<Case> cases = {
        {"0.5 s clip", "half", false, 1.0f, 1.0f, 4},
        {"1 s stereo clip", "tone", false, 1.0f, 1.0f, 9},
        {"double pitch halves it", "half", false, 2.0f, 1.0f, 2},
        {"half pitch doubles it", "half", false, 0.5f, 1.0f, 9},
        {"frozen game time does not hold sound", "half", false, 1.0f, 0.0f, 4},
        {"pitch 0 holds it", "half", false, 0.0f, 1.0f, -1},
        {"a loop goes on", "half", true, 1.0f, 1.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& s = source(c.clip);
        scene->activateAll();
        s.loop = c.loop;
        s.setPitch(c.pitch);
        // Set for every case because the runtime is shared: the 0 of the frozen case would
        // otherwise stay in force for those after it.
        rt.setTimeScale(c.timeScale);
        s.play();
        rt.step(0.1f);  // the frame it was started in counts...
        // This second play() starts the clip from the beginning again, so the 0.1 s of the step
        // before it is not part of the count. For a plain "half", four more steps reach 0.4 s and
        // the fifth reaches the end.
        s.play();       // ...only from the next one, whichever way it started
        // For a case that never ends, 25 steps are 2.5 s, five times the length of "half", so a
        // loop has wrapped several times and a held clip has had ample time to end wrongly.
        const int still = c.stepsStillPlaying < 0 ? 25 : c.stepsStillPlaying;
        steps(still);
        EXPECT_TRUE(s.isPlaying());
        steps(1);
        EXPECT_EQ(s.isPlaying(), c.stepsStillPlaying < 0);
        s.stop();
    }
}

TEST_F(AudioSourceTest, LengthComesFromTheWavHeaderAndLoopsWrap) {
    AudioSource& s = source("tone");
    scene->activateAll();
    s.loop = true;
    s.play();
    EXPECT_DOUBLE_EQ(s.clipLength(), 1.0);
    // 13 steps are 1.3 s of a 1 s loop, so time() has wrapped once and reads 0.3. The tolerance
    // allows for rounding in the summed float steps.
    steps(13);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3, 1e-5);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndOneShotsEndOnTheirOwn) {
    AudioSource& s = source("tone");
    scene->activateAll();
    s.play();
    s.playOneShot("half");
    steps(3);
    s.pause();
    // The pause lasts 2 s, longer than what is left of either sound (0.7 s of the clip, 0.2 s of
    // the one-shot), so both would be over if either went on counting.
    steps(20);
    EXPECT_EQ(s.oneShotsActive(), 1u);
    EXPECT_NEAR(s.time(), 0.3, 1e-5);
    s.unPause();
    steps(2);
    EXPECT_EQ(s.oneShotsActive(), 0u);  // 0.5 s of sound heard: over
    EXPECT_TRUE(s.isPlaying());         // the clip is at 0.5 s of 1
    steps(5);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnFirstActivationOnly) {
    AudioSource& onLoad = source("half");
    onLoad.playOnAwake = true;
    AudioSource& later = source("half");
    later.playOnAwake = true;
    // Must come before activateAll(), or this source would have its first activation together with
    // the others and the later setActive(true) would be its second.
    later.object().setActive(false);
    AudioSource& quiet = source("half");
    scene->activateAll();

    EXPECT_TRUE(onLoad.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_FALSE(later.isPlaying());
    later.object().setActive(true);
    EXPECT_TRUE(later.isPlaying());
    EXPECT_EQ(later.playCount(), 1);

    // Going off stops the sound and coming back on is no longer a first activation, so the source
    // stays silent and its play count stays at 1.
    later.object().setActive(false);
    later.object().setActive(true);
    EXPECT_FALSE(later.isPlaying());
    EXPECT_EQ(later.playCount(), 1);
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsAndInactiveSourcesRefuse) {
    SceneObject& bus = scene->createObject("Bus");
    AudioSource& engine = source("tone", &bus);
    AudioSource& horn = source("half");
    scene->activateAll();

    engine.loop = true;
    engine.play();
    engine.playOneShot("half");
    bus.setActive(false);  // the parent going inactive stops the child's sound
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.oneShotsActive(), 0u);

    // Calls on an inactive source are refused outright: neither the play count nor the one-shot
    // record grows. A missing clip on an active source differs, as there the call is still
    // counted.
    engine.play();
    engine.playOneShot("half");
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.playCount(), 1);
    EXPECT_EQ(engine.oneShotsPlayed().size(), 1u);
    EXPECT_EQ(logLinesWith("inactive source"), 1);  // said once, not per call

    bus.setActive(true);
    EXPECT_FALSE(engine.isPlaying());  // it does not resume by itself
    engine.play();
    EXPECT_TRUE(engine.isPlaying());

    // Paused first, to show that disabling really stops the source: the paused state is cleared
    // too, so nothing is left for unPause() to pick up.
    horn.play();
    horn.pause();
    horn.setEnabled(false);
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_FALSE(horn.isPaused());
}

TEST_F(AudioSourceTest, MissingOrUnsafeClipIsLoggedOnce) {
    AudioSource& a = source("nothere");
    AudioSource& b = source("nothere");
    AudioSource& sneaky = source("../half");
    scene->activateAll();
    // The message is kept to one per clip name, not per source or call: a and b ask for "nothere"
    // four times between them, once as a one-shot, and one line is logged. The name with a path in
    // it is refused for its form, with a message of its own.
    a.play();
    b.play();
    a.play();
    b.playOneShot("nothere");
    sneaky.play();
    sneaky.play();
    steps(2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(sneaky.isPlaying());  // a clip name never reaches outside the sounds folder
    EXPECT_EQ(logLinesWith("'nothere' not found"), 1);
    EXPECT_EQ(logLinesWith("'../half' is not a plain clip name"), 1);
}

// A loaded scene's clips are read ahead for the sources in its switched-on parts, a source
// whose own object is off included; a source inside a switched-off part reads its clip, with
// its true length, when it first plays, and a missing one is reported then.
TEST_F(AudioSourceTest, ClipsOfSwitchedOffSourcesAreReadWhenFirstPlayed) {
    std::string error;
    const std::vector<float> tune(6000, 0.25f);  // 0.75 s at 8 kHz
    // Written after the device was made, so the clip can only be found by looking in the folder
    // when it is read. 6000 frames at 8000 Hz give the 0.75 s checked below.
    ASSERT_TRUE(writeOggVorbis(clips.dir() / "tune.ogg", 8000, 1, tune, 0.0f, error)) << error;
    SceneObject& off = scene->createObject("Unplayed level");
    off.setActive(false);
    AudioSource& music = source("tune", &off);
    AudioSource& later = source("stillmissing", &off);
    source("nothere");
    SceneObject& on = scene->createObject("Played level");
    source("switchedofftoo", &on).object().setActive(false);  // the level turns it on later
    scene->activateAll();
    // Called by hand here to trigger the reading ahead. The missing clips act as markers: a "not
    // found" line shows that a clip was looked for, and its absence that it was left alone.
    rt.audio().sceneLoaded(*scene, rt.log());
    EXPECT_EQ(logLinesWith("'nothere' not found"), 1);  // read ahead
    EXPECT_EQ(logLinesWith("'switchedofftoo' not found"), 1);
    EXPECT_EQ(logLinesWith("'stillmissing' not found"), 0);
    off.setActive(true);
    music.play();
    later.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_DOUBLE_EQ(music.clipLength(), 0.75);
    EXPECT_FALSE(later.isPlaying());
    EXPECT_EQ(logLinesWith("'stillmissing' not found"), 1);
}

TEST_F(AudioSourceTest, SceneFieldsAndOperationsAreRegistered) {
    const ClassInfo* info = Registry::instance().find("AudioSource");
    ASSERT_NE(info, nullptr);
    AudioSource& s = source("");
    scene->activateAll();
    // Values go in by field name as a scene would set them. They arrive after activation, so
    // playOnAwake has no effect here and the playing state at the end comes from the "play"
    // operation alone.
    info->field("clip")->assign(s, {std::string("half")});
    info->field("pitch")->assign(s, {1.5f});
    info->field("loop")->assign(s, {true});
    info->field("playOnAwake")->assign(s, {true});
    info->field("volume")->assign(s, {0.25f});
    EXPECT_EQ(s.clip, "half");
    EXPECT_FLOAT_EQ(s.pitch(), 1.5f);
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(s.playOnAwake);
    EXPECT_FLOAT_EQ(s.volume, 0.25f);
    for (const char* op : {"play", "pause", "unPause", "stop"}) EXPECT_NE(info->operation(op), nullptr) << op;
    EXPECT_TRUE(rt.callOperation(s, "play"));
    EXPECT_TRUE(s.isPlaying());
}

// The device keeps the live sources itself: a source signs in when it first wakes and out
// when it is destroyed, so the once-a-frame sync never walks the scene.
TEST_F(AudioSourceTest, DeviceListsTheSourcesThatWokeAndAreNotDestroyed) {
    // Looks for the source by address, not by clip, since awake and sleeping both use "half".
    auto listed = [&](const AudioSource& s) {
        const auto& all = rt.audio().sources();
        return std::find(all.begin(), all.end(), &s) != all.end();
    };
    AudioSource& awake = source("half");
    SceneObject& shelf = scene->createObject("Shelf");
    shelf.setActive(false);
    AudioSource& sleeping = source("half", &shelf);
    AudioSource& doomed = source("tone");
    scene->activateAll();
    EXPECT_TRUE(listed(awake));
    EXPECT_FALSE(listed(sleeping)) << "never active: nothing to play";
    EXPECT_TRUE(listed(doomed));

    shelf.setActive(true);
    EXPECT_TRUE(listed(sleeping));
    shelf.setActive(false);
    EXPECT_TRUE(listed(sleeping)) << "inactive again, but it may wake once more";

    rt.destroy(doomed.object());
    // The list is checked only after a full step, so the test does not depend on whether
    // destroying takes effect at once or during the frame. The two left are awake and sleeping.
    rt.step(0.1f);
    EXPECT_FALSE(listed(doomed));
    EXPECT_EQ(rt.audio().sources().size(), 2u);

    rt.newScene("next");
    EXPECT_TRUE(rt.audio().sources().empty());
}

// Menu music runs on from screen to screen: a carry-over source hands its clip to the
// next scene's carry-over source of the same clip, which goes on from where it was.
TEST_F(AudioSourceTest, CarryOverMusicGoesOnIntoTheNextScene) {
    // Builds into the scene that scene points at, so scene must be moved to the new one before
    // each call.
    auto music = [&](bool carry) -> AudioSource& {
        AudioSource& s = source("tone");
        s.loop = true;
        s.playOnAwake = true;
        s.carryOver = carry;
        return s;
    };
    music(true);
    scene->activateAll();
    steps(7);  // 0.7 s into the clip

    scene = &rt.newScene("next");
    AudioSource& next = music(true);
    AudioSource& plain = music(false);
    // The hand-over shows as soon as the new sources wake and start: next begins at the 0.7 s
    // reached in the old scene, while plain begins at 0.
    scene->activateAll();
    EXPECT_TRUE(next.continuesCarried());
    EXPECT_NEAR(next.time(), 0.7, 1e-4);
    EXPECT_FALSE(plain.continuesCarried()) << "only carry-over sources take it up";
    EXPECT_EQ(plain.time(), 0.0);
    steps(1);

    // Handed on once: a third scene's carry-over source takes it up from there again,
    // but not when the music was paused, and not after the new scene's first frame.
    next.pause();
    scene = &rt.newScene("third");
    AudioSource& third = music(true);
    scene->activateAll();
    EXPECT_FALSE(third.continuesCarried()) << "paused music is not handed on";
    steps(1);
    scene = &rt.newScene("fourth");
    SceneObject& later = scene->createObject("Later");
    later.setActive(false);
    AudioSource& late = later.add<AudioSource>();
    late.clip = "tone";
    late.carryOver = true;
    late.playOnAwake = true;
    scene->activateAll();
    // third was playing when the fourth scene was made, so there was music to take up. This one
    // frame lets the offer lapse while late is still inactive, and late then starts its clip from
    // 0.
    steps(1);
    later.setActive(true);
    EXPECT_FALSE(late.continuesCarried()) << "what no source took in the first frame is gone";
    EXPECT_EQ(late.time(), 0.0);
}

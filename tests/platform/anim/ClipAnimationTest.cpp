// Clip animation under the runtime's frames: looping, speed, normalized time, fades,
// and freezing when game time stops.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"

using namespace hw;

namespace {

class ClipAnim : public ::testing::Test {
protected:
    void build(bool playAutomatically = true) {
        Scene& s = rt.newScene("t");
        door = &s.createObject("Door");
        anim = &door->add<ClipAnimation>();
        anim->clips = {"idle", "open"};
        anim->lengths = {2.0f, 1.0f};
        anim->defaultClip = "idle";
        anim->playAutomatically = playAutomatically;
        s.activateAll();
    }
    RuntimeServices quiet() {
        RuntimeServices sv;
        sv.echoLog = false;
        return sv;
    }
    Runtime rt{quiet()};
    SceneObject* door = nullptr;
    ClipAnimation* anim = nullptr;
};

constexpr float kEps = 1e-4f;

}  // namespace

TEST_F(ClipAnim, PlaysDefaultAutomaticallyAndLoops) {
    build();
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_TRUE(anim->isPlaying("idle"));
    rt.step(0.5f);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.25f, kEps);
    rt.step(2.0f);  // past the end: wraps round
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.25f, kEps);
    anim->setSpeed("idle", 2.0f);
    EXPECT_FLOAT_EQ(anim->speed("idle"), 2.0f);
    rt.step(0.25f);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.5f, kEps);
    EXPECT_NEAR(anim->normalizedTime("open"), 0.0f, kEps);  // not playing: stands still
    anim->play();  // already playing: goes on undisturbed
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.5f, kEps);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    anim->play();  // stopped: from the start
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.0f, kEps);
}

TEST_F(ClipAnim, OnceClipStopsAtItsEndAndDoorClosesBackwardsFromWhereItIs) {
    build(false);
    anim->loop = false;
    anim->defaultClip = "open";
    // Opening from the start, at speed 2.
    anim->setSpeed("open", 2);
    anim->setNormalizedTime("open", 0);
    anim->play();
    rt.step(0.25f);
    EXPECT_NEAR(anim->normalizedTime("open"), 0.5f, kEps);
    // The player leaves half-way: close backwards from there.
    anim->setSpeed("open", -2);
    anim->play();
    rt.step(0.125f);
    EXPECT_NEAR(anim->normalizedTime("open"), 0.25f, kEps);
    rt.step(0.25f);  // past the start: stopped, time back to 0
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(anim->normalizedTime("open"), 0.0f, kEps);
    // Opened all the way: it stops and reads 0, so closing starts from 1.
    anim->setSpeed("open", 2);
    anim->play();
    rt.step(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(anim->normalizedTime("open"), 0.0f, kEps);
    anim->setSpeed("open", -2);
    anim->setNormalizedTime("open", 1);
    anim->play();
    rt.step(0.125f);
    EXPECT_TRUE(anim->isPlaying("open"));
    EXPECT_NEAR(anim->normalizedTime("open"), 0.75f, kEps);
}

TEST_F(ClipAnim, NoAutomaticPlay) {
    build(false);
    EXPECT_FALSE(anim->isPlaying());
    rt.step(0.5f);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.0f, kEps);
}

TEST_F(ClipAnim, CrossFadeSwitchesAndFadesOut) {
    build();
    rt.step(0.5f);
    anim->crossFade("open", 0.5f);
    EXPECT_EQ(anim->currentClip(), "open");
    EXPECT_EQ(anim->fadingFrom(), "idle");
    rt.step(0.25f);
    EXPECT_NEAR(anim->normalizedTime("open"), 0.25f, kEps);
    EXPECT_NEAR(anim->weight("open"), 0.5f, kEps);
    EXPECT_NEAR(anim->weight("idle"), 0.5f, kEps);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.375f, kEps);  // still moving while it fades
    rt.step(0.3f);
    EXPECT_EQ(anim->fadingFrom(), "");
    EXPECT_NEAR(anim->weight("open"), 1.0f, kEps);
    EXPECT_NEAR(anim->weight("idle"), 0.0f, kEps);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.0f, kEps);  // faded out: stopped, rewound
    EXPECT_NEAR(anim->normalizedTime("open"), 0.55f, kEps);

    anim->crossFade("slam", 0.2f);
    EXPECT_EQ(anim->currentClip(), "open");
    EXPECT_TRUE(rt.log().contains("no clip 'slam'"));
}

TEST_F(ClipAnim, ReversePlayFromASetNormalizedTime) {
    // A door closing: its opening clip backwards from the end.
    build(false);
    anim->setSpeed("open", -1.0f);
    anim->setNormalizedTime("open", 1.0f);
    anim->crossFade("open", 0.0f);
    EXPECT_NEAR(anim->normalizedTime("open"), 1.0f, kEps);
    rt.step(0.25f);
    EXPECT_NEAR(anim->normalizedTime("open"), 0.75f, kEps);
    rt.step(1.0f);  // backwards past the start: wraps to the end
    EXPECT_NEAR(anim->normalizedTime("open"), 0.75f, kEps);
}

TEST_F(ClipAnim, FreezesWithTimeScaleZeroDisabledOrInactive) {
    build();
    rt.step(0.5f);
    rt.setTimeScale(0);
    rt.step(1.0f);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.25f, kEps);
    rt.setTimeScale(1);
    anim->setEnabled(false);
    rt.step(1.0f);
    EXPECT_FALSE(anim->isPlaying());  // disabling stopped it
    anim->setEnabled(true);           // becoming active again replays the default clip
    EXPECT_TRUE(anim->isPlaying("idle"));
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.0f, kEps);
    rt.step(0.5f);
    door->setActive(false);
    EXPECT_FALSE(anim->isPlaying());
    rt.step(1.0f);
    EXPECT_NEAR(anim->normalizedTime("idle"), 0.0f, kEps);
}

TEST(ClipAnimAuthoring, MissingLengthsAndUnknownNamesAreLogged) {
    RuntimeServices sv;
    sv.echoLog = false;
    Runtime rt(std::move(sv));
    Scene& s = rt.newScene("t");
    auto& anim = s.createObject("Fan").add<ClipAnimation>();
    anim.clips = {"spin"};
    anim.defaultClip = "spin";
    s.activateAll();
    EXPECT_TRUE(rt.log().contains("clip 'spin' has no length; 1 s used"));
    rt.step(0.5f);
    EXPECT_NEAR(anim.normalizedTime("spin"), 0.5f, kEps);
    anim.setSpeed("blades", 3);
    EXPECT_FLOAT_EQ(anim.speed("blades"), 0.0f);
    EXPECT_TRUE(rt.log().contains("no clip 'blades'"));
}

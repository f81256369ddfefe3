// The AdsUTM icon carousel and levelOn's scene-start and activation behaviour.
#include <gtest/gtest.h>

#include <array>

#include "frontend/AdsUTM.h"
#include "frontend/levelOn.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

class Carousel : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = rt.newScene("t");
        auto& ads = s.createObject("Carousel").add<frontend::AdsUTM>();
        const char* names[] = {"imag", "imag1", "imag2", "imag3"};
        for (int i = 0; i < 4; ++i) icons[i] = &s.createObject(names[i]);  // all shown, as authored
        ads.imag = icons[0];
        ads.imag1 = icons[1];
        ads.imag2 = icons[2];
        ads.imag3 = icons[3];
        s.activateAll();
        rt.step(0);  // scene start at game time 0
    }
    // Steps in quarter seconds (exact in binary) up to game time `t`.
    void runTo(double t) {
        while (rt.time() + 1e-9 < t) rt.step(0.25f);
    }
    // Which icons are shown, as a string of four 0/1.
    std::string shown() const {
        std::string out;
        for (auto* o : icons) out += o->activeSelf() ? '1' : '0';
        return out;
    }

    Runtime rt{testsupport::quietServices()};
    std::array<SceneObject*, 4> icons{};
};

}  // namespace

TEST_F(Carousel, ShowsEachIconInTurnWithTheLongerThird) {
    struct Sample {
        double at;
        const char* shown;
    };
    const Sample samples[] = {
        {2.75, "1111"},  // as authored for the first 3 s
        {3.0, "1000"},   {5.75, "1000"},   // imag from 3 s
        {6.0, "0100"},   {8.75, "0100"},   // imag1 from 6 s
        {9.0, "0010"},   {12.75, "0010"},  // imag2 from 9 s, for 4 s
        {13.0, "0001"},  {15.75, "0001"},  // imag3 from 13 s
        {16.0, "1000"},  {19.0, "0100"},   {22.0, "0010"}, {26.0, "0001"}, {29.0, "1000"},
    };
    for (const Sample& s : samples) {
        runTo(s.at);
        EXPECT_EQ(shown(), s.shown) << "at " << s.at << " s";
    }
    EXPECT_EQ(rt.runningSequenceCount(), 1u);
}

TEST_F(Carousel, StandsStillWhileTimeIsFrozen) {
    runTo(6.0);
    ASSERT_EQ(shown(), "0100");
    rt.setTimeScale(0);
    for (int i = 0; i < 100; ++i) rt.step(0.25f);
    EXPECT_EQ(shown(), "0100");
    rt.setTimeScale(1);
    runTo(9.0);
    EXPECT_EQ(shown(), "0010");
}

TEST(LevelOn, BannersAtStartAndShowsGamePlayOnEveryActivation) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& holder = s.createObject("LevelOn");
    SceneObject& gamePlay = s.createObject("GamePlayIcon");
    gamePlay.setActive(false);
    holder.add<frontend::levelOn>().gamePlay = &gamePlay;
    s.activateAll();
    EXPECT_TRUE(gamePlay.activeSelf());
    rt.step(0.02f);
    EXPECT_EQ(rt.ads().requests(), (std::vector<std::string>{"banner top-left", "hide bottom-left"}));

    holder.setActive(false);
    gamePlay.setActive(false);
    holder.setActive(true);
    EXPECT_TRUE(gamePlay.activeSelf());
    rt.step(0.02f);
    EXPECT_EQ(rt.ads().requests().size(), 2u) << "the banners are placed once, at scene start";
}

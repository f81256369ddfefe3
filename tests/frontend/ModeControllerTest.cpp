// The mode screen: the stored mode, the way back, and the three-icon carousel that
// takes turns every 3 s of game time and stands still after the truck promotion.
#include <gtest/gtest.h>

#include "frontend/FrontendWorld.h"
#include "state/PrefKeys.h"

using fetest::FrontendWorld;

namespace {

// All three icons are authored active, which is why "111" shows before the first turn.
constexpr const char* kModes = R"({"objects": [
  {"name": "Modes", "components": [
    {"type": "ModeController", "armytruckad": "Icons/Army", "busicon": "Icons/Bus", "minipubad": "Icons/Mini"}]},
  {"name": "Icons", "children": [{"name": "Bus"}, {"name": "Army"}, {"name": "Mini"}]}
]})";

struct ModeScreen : ::testing::Test {
    FrontendWorld w;
    // The first frame uses 0.01 s of game time, which the timed tests have to count in.
    void open() {
        w.scene(kModes);
        w.rt().step(0.01f);
    }
    void call(const char* op) { w.rt().callOperation(*w.object("Modes").getByClass("ModeController"), op); }
    // Which icons show, as "bus army mini" flags.
    std::string icons() {
        std::string s;
        for (const char* n : {"Icons/Bus", "Icons/Army", "Icons/Mini"}) s += w.active(n) ? '1' : '0';
        return s;
    }
};

}  // namespace

TEST_F(ModeScreen, ModeButtonsStoreTheModeAndOpenTheLevelScreen) {
    for (auto [op, mode] : {std::pair{"Modebtn1", 1}, std::pair{"Modebtn2", 2}}) {
        FrontendWorld fresh;
        // 3 - mode swaps 1 and 2, so a button that stored nothing would leave the wrong value
        // behind.
        fresh.prefs().setInt(hw::keys::mode, 3 - mode);  // the other mode was chosen before
        fresh.scene(kModes);
        fresh.rt().step(0.01f);
        fresh.rt().callOperation(*fresh.object("Modes").getByClass("ModeController"), op);
        // The mode is stored at once, while the scene change waits for the next frame.
        EXPECT_EQ(fresh.prefs().getInt(hw::keys::mode), mode);
        fresh.rt().step(0.01f);
        EXPECT_EQ(fresh.rt().sceneName(), "LevelSelection");
        EXPECT_TRUE(fresh.rt().ads().requests().empty()) << op;
    }
    open();
    call("backbtn");
    w.rt().step(0.01f);
    EXPECT_EQ(w.rt().sceneName(), "Mainmenu");
}

TEST_F(ModeScreen, StartRestoresTimeAndAppliesSound) {
    // Sound 2 is neither off nor on and leaves the volume at the 0.5 set before.
    for (auto [sound, volume] : {std::pair{0, 0.0f}, std::pair{1, 1.0f}, std::pair{2, 0.5f}}) {
        FrontendWorld fresh;
        fresh.prefs().setInt(hw::keys::Sound, sound);
        fresh.rt().setVolume(0.5f);
        fresh.rt().setTimeScale(0);
        fresh.scene(kModes);
        fresh.rt().step(0.01f);
        EXPECT_EQ(fresh.rt().volume(), volume) << "Sound " << sound;
        EXPECT_EQ(fresh.rt().timeScale(), 1.0f);
    }
}

TEST_F(ModeScreen, CarouselShowsEachIconForThreeSecondsInTurn) {
    open();
    EXPECT_EQ(icons(), "111");  // as authored for the first 3 s
    // Times count from scene start, and the first entries lie 0.1 s either side of a change: bus
    // from 3 s, army from 6, mini from 9, bus again from 12. A round thus takes 9 s, and 15.1 and
    // 18.1 look further into the second one.
    const std::vector<std::pair<float, std::string>> timeline{
        {2.9f, "111"}, {3.1f, "100"}, {5.9f, "100"}, {6.1f, "010"}, {8.9f, "010"},
        {9.1f, "001"}, {11.9f, "001"}, {12.1f, "100"}, {15.1f, "010"}, {18.1f, "001"}};
    // open() has already used 0.01 s, so the first advance is 2.89 s; each later one is the gap
    // from the entry before, such as 0.2 s from 2.9 to 3.1.
    float now = 0.01f;
    for (const auto& [at, shown] : timeline) {
        w.advance(at - now);
        now = at;
        EXPECT_EQ(icons(), shown) << "at " << at << " s";
    }
    EXPECT_EQ(w.rt().runningSequenceCount(), 1u);  // one carousel, however many rounds
}

TEST_F(ModeScreen, TruckPromotionStopsTimeAndTheCarouselButModesStillWork) {
    open();
    w.advance(6.1f);
    ASSERT_EQ(icons(), "010");
    call("truck1and2");
    EXPECT_EQ(w.rt().timeScale(), 0.0f);
    w.advance(20);
    EXPECT_EQ(icons(), "010");
    // Neither the button nor the scene change depends on game time, so the mode is stored and the
    // screen changes with the clock at 0.
    call("Modebtn2");
    w.rt().step(0.01f);
    EXPECT_EQ(w.rt().sceneName(), "LevelSelection");
    EXPECT_EQ(w.prefs().getInt(hw::keys::mode), 2);
}

TEST_F(ModeScreen, PromotionLinksOpenTheirStorePages) {
    const std::string details = "https://store.test/store/apps/details?id=";
    const std::vector<std::pair<const char*, std::string>> links{
        {"miniPub", details + "com.test.mini&referrer=utm_source%3Dmain%2520menu"},
        {"truck1and2", details + "com.test.truck&referrer=utm_source%3Dmain%2520menu%26utm_medium%3Dcpc%26anid%3Dnet"},
        {"carparking", details + "com.test.car"},  // no campaign
    };
    open();
    for (const auto& [op, url] : links) {
        // The mark limits urls() to this link, while ads().requests() is the full list and must
        // stay empty throughout. The clock that truck1and2 stops does not keep carparking from
        // opening its page.
        w.mark();
        call(op);
        EXPECT_EQ(w.urls(), std::vector<std::string>{url}) << op;
        EXPECT_TRUE(w.rt().ads().requests().empty());
    }
}

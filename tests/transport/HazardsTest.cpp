// The hazards beside the road and the app-level freeze: bombs, water, helicopter sound
// volumes, and focus and pause events.
#include "FinishSceneFixture.h"

using namespace hw;
using finishtest::FinishScene;
using finishtest::kFrame;

namespace {

std::vector<SceneObject*> explosions(Runtime& rt) {
    std::vector<SceneObject*> found;
    rt.scene().forEachObject([&](SceneObject& o) {
        if (o.name() == "Explosion") found.push_back(&o);
    });
    return found;
}

}  // namespace

TEST_F(FinishScene, BombBlowsUpOnceLeavesAnExplosionAndSoundsForAFewTenths) {
    load(4);
    const Vec3 at = obj("Road/Bomb").position();
    touch("Road/Bomb");
    touch("Road/Bomb");  // a second contact in the same frame
    ASSERT_EQ(explosions(rt()).size(), 1u);
    SceneObject& blast = *explosions(rt()).front();
    EXPECT_NEAR(distance(blast.position(), at), 0.0f, 1e-4f);
    EXPECT_EQ(blast.rotation(), Quat{});
    EXPECT_TRUE(blast.activeInHierarchy());
    EXPECT_TRUE(active("Sounds/Blast"));

    rt().step(kFrame);
    EXPECT_EQ(rt().scene().findByPath("Road/Bomb"), nullptr);  // gone at the end of the frame
    EXPECT_TRUE(active("Sounds/Blast"));
    advance(0.2);
    EXPECT_TRUE(active("Sounds/Blast"));
    rt().setTimeScale(0);  // game time: the blast sound waits with it
    advance(1);
    EXPECT_TRUE(active("Sounds/Blast"));
    rt().setTimeScale(1);
    advance(0.15);
    EXPECT_FALSE(active("Sounds/Blast"));  // 0.3 s after the blast, though the bomb is gone
    EXPECT_EQ(explosions(rt()).size(), 1u);
}

TEST_F(FinishScene, BombIgnoresAnythingButThePlayer) {
    load(4);
    rt().deliverContact(ContactKind::Enter, obj("Road/Car"), obj("Road/Bomb"));
    touch("Road/Finish");  // the won bus is untagged
    touch("Road/Bomb");
    rt().step(kFrame);
    EXPECT_NE(rt().scene().findByPath("Road/Bomb"), nullptr);
    EXPECT_TRUE(explosions(rt()).empty());
    EXPECT_FALSE(active("Sounds/Blast"));
}

TEST_F(FinishScene, WaterReactsToTagsHoldingPlayer) {
    struct Case {
        std::string tag;
        bool splashes;
    } const cases[] = {{"Player", true}, {"PlayerBus", true}, {"OldPlayer", true},
                       {"player", false}, {"Untagged", false}};
    for (const auto& c : cases) {
        fresh();
        load(4);
        bus().setTag(c.tag);
        touch("Road/Water");
        EXPECT_EQ(active("Road/Splash"), c.splashes) << c.tag;
        EXPECT_EQ(logCount("Fail"), c.splashes ? 1u : 0u) << c.tag;
        EXPECT_EQ(bus().tag(), c.tag);  // the level goes on
        EXPECT_FALSE(active("Canvas/FailDialog"));
    }
}

TEST_F(FinishScene, HeliVolumeSoundsItsFirstChildWhileTheBusIsInside) {
    load(4);
    touch("Road/Heli");
    EXPECT_TRUE(active("Road/Heli/Rotor"));
    EXPECT_FALSE(active("Road/Heli/Lights"));
    touch("Road/Heli", ContactKind::Exit);
    EXPECT_FALSE(active("Road/Heli/Rotor"));

    touch("Videos");  // children, but not tagged "heli"
    EXPECT_FALSE(active("Videos/Video0"));
    obj("Videos/Video0").setActive(true);
    touch("Videos", ContactKind::Exit);
    EXPECT_TRUE(active("Videos/Video0"));
}

TEST_F(FinishScene, FocusChangesFreezeAndPauseEventsUnfreeze) {
    load(4);
    struct Step {
        bool focus;  // else a pause event
        bool value;
        float timeScale;
    } const steps[] = {{true, false, 0}, {false, true, 1}, {true, true, 0},
                       {false, false, 1}, {false, true, 1}, {true, false, 0}};
    for (const auto& s : steps) {
        if (s.focus) rt().queueFocus(s.value); else rt().queuePause(s.value);
        rt().step(kFrame);
        EXPECT_EQ(rt().timeScale(), s.timeScale)
            << (s.focus ? "focus " : "pause ") << s.value;
    }
    advance(1);  // frozen in the middle of driving: no game time passes
    EXPECT_EQ(rt().timeScale(), 0.0f);
}

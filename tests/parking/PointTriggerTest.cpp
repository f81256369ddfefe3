// The truck road's four point triggers: a flag cleared when their scene starts, raised by a
// vehicle whose tag contains "Player", and the point's marker hidden for good.
#include <gtest/gtest.h>

#include <string>

#include "frontend/FrontendWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "state/SharedState.h"

using fetest::FrontendWorld;

namespace {

// One case per trigger class: the component type put in the scene, the tag its marker carries, the
// registered name of its static flag, and the log line expected when a vehicle raises it.
struct Point {
    const char* cls;
    const char* markerTag;
    const char* flag;
    const char* line;
};

// Three rows share the "greenBox" tag without clashing, because each generated scene holds just
// one trigger and one marker.
constexpr Point kPoints[] = {
    {"LoadPoint", "greenBox", "LoadPoint.detected", "this is loading point"},
    {"DropPoint", "droppoint", "DropPoint.detectedDrop", "this is Drop point"},
    {"PickPointJeep", "greenBox", "PickPointJeep.jeepPickPoint", "this is jeep pick point"},
    {"VanPickPoint", "greenBox", "VanPickPoint.vanPickPoint", "this is van pick point"},
};

// Splices the row's class and marker tag into a scene text. The three visitors need no colliders,
// since the tests deliver contacts themselves; "Plyr" is the tag that does not contain "Player".
std::string sceneWith(const Point& p) {
    return std::string(R"({"objects": [
      {"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": ")") + p.cls + R"("}]},
      {"name": "Marker", "tag": ")" + p.markerTag + R"(", "components": [{"type": "MeshRenderer"}]},
      {"name": "Exact", "tag": "Player"}, {"name": "Longer", "tag": "PlayerBus"}, {"name": "Other", "tag": "Plyr"}
    ]})";
}

// Compares the static's text form. The look-up result is dereferenced unchecked, so the name must
// be a registered static.
bool flag(const char* name) { return hw::state::findStatic(name)->text() == "true"; }

struct PointTriggers : ::testing::TestWithParam<Point> {
    FrontendWorld w;
    // The frame after the load lets the trigger's start run, which is what clears the flag.
    // Calling this again replaces the scene.
    void open() {
        w.scene(sceneWith(GetParam()));
        w.rt().step(0.01f);
    }
    void enter(const char* who) {
        w.rt().deliverContact(hw::ContactKind::Enter, w.object("Point"), w.object(who));
        w.rt().step(0.01f);
    }
};

}  // namespace

TEST_P(PointTriggers, StartClearsTheFlagAndOnlyAPlayerTagRaisesIt) {
    const Point& p = GetParam();
    // Without this, a trigger that never cleared its flag could still pass the check after open().
    hw::state::findStatic(p.flag)->setFromText("true");  // raised in an earlier scene
    open();
    EXPECT_FALSE(flag(p.flag));

    w.mark();
    enter("Other");
    EXPECT_FALSE(flag(p.flag));
    EXPECT_TRUE(w.active("Marker"));
    EXPECT_TRUE(w.log().empty());

    enter("Longer");  // "Player" inside a longer tag counts
    EXPECT_TRUE(flag(p.flag));
    EXPECT_FALSE(w.active("Marker"));
    // Object and renderer are both switched off, so reactivating the object alone would not make
    // the marker visible.
    EXPECT_FALSE(w.object("Marker").get<hw::MeshRenderer>()->enabled());
    EXPECT_EQ(w.log(), std::vector<std::string>{p.line});
}

TEST_P(PointTriggers, TheMarkerStaysHiddenAndTheFlagUpForTheRestOfTheScene) {
    const Point& p = GetParam();
    open();
    // Neither a visitor with the wrong tag nor a second matching one toggles the flag back.
    enter("Exact");
    enter("Other");
    enter("Exact");
    w.advance(1.0f);
    EXPECT_TRUE(flag(p.flag));
    EXPECT_FALSE(w.active("Marker"));
    // The next scene holding the trigger starts with the flag down and the marker shown.
    open();
    EXPECT_FALSE(flag(p.flag));
    EXPECT_TRUE(w.active("Marker"));
}

INSTANTIATE_TEST_SUITE_P(TruckRoad, PointTriggers, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST(PointTriggerWithoutMarker, StillRaisesItsFlagAndSaysTheMarkerIsMissing) {
    FrontendWorld w;
    w.scene(R"({"objects": [{"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "LoadPoint"}]},
                            {"name": "Truck", "tag": "Player"}]})");
    w.rt().step(0.01f);
    // The missing marker is reported during the first frame, before any contact.
    EXPECT_EQ(w.log(), std::vector<std::string>{"LoadPoint: no marker tagged \"greenBox\""});
    w.rt().deliverContact(hw::ContactKind::Enter, w.object("Point"), w.object("Truck"));
    EXPECT_TRUE(hw::state::LoadPoint::detected);
}

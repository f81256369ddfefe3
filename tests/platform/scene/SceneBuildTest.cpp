// Good scene files build the tree they describe: fields set, references resolved within
// the objects built, flags applied, no entry point run until the runtime activates.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/scene/SceneDesc.h"
#include "SceneTestComponents.h"

using namespace hw;
using scenetest::Holder;
using scenetest::Pusher;

namespace {

RuntimeServices fixtureServices() {
    RuntimeServices s;
    s.echoLog = false;
    s.scenes = std::make_unique<SceneLibrary>(HAULWAY_TEST_FIXTURES "/assets");
    return s;
}

std::shared_ptr<const SceneDesc> parse(Runtime& rt, const std::string& text) {
    std::string error;
    auto desc = rt.scenes().parseSceneText(text, "Test.json", error);
    EXPECT_NE(desc, nullptr) << error;
    return desc;
}

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

const char* kScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "PauseDialog", "tag": "dialog", "active": false,
     "components": [{"type": "ScenePusher"}, {"type": "SceneSpecialPusher"}]}]},
  {"name": "Ctl", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "SceneTestHolder", "count": -4, "speed": 2, "flag": true, "label": "hi",
                   "offset": [1, 2, 3], "tint": [0.5, 0.25, 0], "target": "/Canvas/PauseDialog",
                   "targets": ["Canvas", "Later", null], "pusher": "Canvas/PauseDialog",
                   "pushers": ["Special"], "spawn": "Puff", "numbers": [3, 1, 2],
                   "onPress": {"target": "Canvas/PauseDialog", "component": "SceneSpecialPusher", "op": "push"}}]},
  {"name": "Later", "components": [{"type": "ScenePusher", "enabled": false}]},
  {"name": "Special", "components": [{"type": "SceneSpecialPusher"}]}
]})";

}  // namespace

TEST(SceneBuild, FieldsReferencesFlagsAndTransforms) {
    Runtime rt(fixtureServices());
    auto desc = parse(rt, kScene);
    ASSERT_NE(desc, nullptr);
    Holder::awakeCalls = 0;
    auto scene = rt.scenes().build(*desc, rt);
    EXPECT_EQ(scene->name(), "Test");
    EXPECT_EQ(Holder::awakeCalls, 0);  // building runs no entry point

    SceneObject* dialog = scene->findByPath("Canvas/PauseDialog");
    SceneObject* ctl = scene->findByPath("Ctl");
    SceneObject* later = scene->findByPath("Later");
    ASSERT_TRUE(dialog && ctl && later);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(ctl->activeSelf());
    EXPECT_EQ(dialog->tag(), "dialog");
    EXPECT_EQ(ctl->tag(), "Untagged");
    expectNear(ctl->position(), {1, 2, 3});
    expectNear(ctl->eulerAngles(), {0, 90, 0});
    expectNear(ctl->localScale(), {2, 2, 2});
    EXPECT_FALSE(later->get<Pusher>()->enabled());

    auto* h = ctl->get<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, -4);
    EXPECT_FLOAT_EQ(h->speed, 2.0f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(h->tint, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(h->target, dialog);
    EXPECT_EQ(h->targets, (std::vector<SceneObject*>{scene->findByPath("Canvas"), later, nullptr}));
    // The first component of the field's class, not the derived one after it.
    EXPECT_EQ(h->pusher, dialog->components()[0].get());
    // A derived class fits a field of its base class.
    ASSERT_EQ(h->pushers.size(), 1u);
    EXPECT_EQ(h->pushers[0], scene->findByPath("Special")->components()[0].get());
    EXPECT_EQ(h->spawn.name, "Puff");
    EXPECT_EQ(h->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(h->onPress.target, dialog->components()[1].get());
    EXPECT_EQ(h->onPress.operation, "push");
    EXPECT_FALSE(h->onPress.argument.has_value());

    rt.setScene(*desc);
    EXPECT_EQ(Holder::awakeCalls, 1);
}

TEST(SceneBuild, EveryBuildOfOneDescriptionIsIndependent) {
    Runtime rt(fixtureServices());
    auto desc = parse(rt, kScene);
    ASSERT_NE(desc, nullptr);
    auto first = rt.scenes().build(*desc, rt);
    auto second = rt.scenes().build(*desc, rt);
    auto* h1 = first->findByPath("Ctl")->get<Holder>();
    auto* h2 = second->findByPath("Ctl")->get<Holder>();
    EXPECT_EQ(h1->target, first->findByPath("Canvas/PauseDialog"));
    EXPECT_EQ(h2->target, second->findByPath("Canvas/PauseDialog"));
    EXPECT_NE(h1->target, h2->target);
}

TEST(SceneBuild, PlacedTemplatesTakeOverridesAndResolveWithinTheirCopy) {
    Runtime rt(fixtureServices());
    rt.loadScene("Level");
    rt.applyPendingSceneChange();
    ASSERT_EQ(rt.sceneName(), "Level");
    Scene& s = rt.scene();
    SceneObject* bus1 = s.findByPath("Bus1");
    SceneObject* bus2 = s.findByPath("Bus2");
    ASSERT_TRUE(bus1 && bus2);

    // Overrides of name, tag, active flag and transform; the template's values elsewhere.
    EXPECT_EQ(bus1->tag(), "vehicle");
    EXPECT_EQ(bus2->tag(), "Player");
    EXPECT_TRUE(bus1->activeSelf());
    EXPECT_FALSE(bus2->activeSelf());
    expectNear(bus2->position(), {10, 0, 0});
    // The door sits 1 m to the bus's right; the bus is turned 90 degrees about y.
    expectNear(s.findByPath("Bus2/Door")->position(), {10, 0, -1});

    auto* h1 = bus1->get<Holder>();
    auto* h2 = bus2->get<Holder>();
    EXPECT_EQ(h1->count, 7);                          // overridden
    EXPECT_EQ(h2->count, 1);                          // as in the template
    EXPECT_EQ(h1->target, s.findByPath("Stop"));      // override paths are the scene's
    EXPECT_EQ(h2->target, bus2);                      // "." is the copy's own root
    EXPECT_EQ(h1->pusher, s.findByPath("Bus1/Door")->get<Pusher>());
    EXPECT_EQ(h2->pusher, s.findByPath("Bus2/Door")->get<Pusher>());
    EXPECT_EQ(h2->targets, (std::vector<SceneObject*>{s.findByPath("Bus2/Wheels/FL"), s.findByPath("Bus2/Wheels/FR")}));
    EXPECT_EQ(h2->onPress.target, h2->pusher);
    EXPECT_EQ(h2->onPress.argument, 3);
    EXPECT_TRUE(h1->pusher->enabled());
    EXPECT_FALSE(h2->pusher->enabled());
    // Extra children come after the template's own.
    ASSERT_EQ(bus2->children().size(), 3u);
    EXPECT_EQ(bus2->children()[2]->name(), "Roof");
    EXPECT_NE(bus2->children()[2]->get<Pusher>(), nullptr);
    EXPECT_EQ(bus1->children().size(), 2u);

    // The binding reaches the operation through the runtime.
    rt.callOperation(*h1->onPress.target, h1->onPress.operation, *h1->onPress.argument);
    EXPECT_EQ(h1->pusher->last, 3);
}

TEST(SceneBuild, EveryPlacementOfATemplateIsItsOwnCopy) {
    // The check reads a template's file once or twice and copies it for later placements:
    // every copy's paths resolve within itself, and one copy's overrides stay its own.
    Runtime rt(fixtureServices());
    auto desc = parse(rt, R"({"objects": [
      {"template": "Bus", "name": "B1"}, {"template": "Bus", "name": "B2"},
      {"template": "Bus", "name": "B3", "set": {":SceneTestHolder": {"count": 3, "target": "B1"}}},
      {"template": "Bus", "name": "B4", "set": {":SceneTestHolder": {"count": 4}, "Door:ScenePusher": {"enabled": false}}},
      {"name": "Depot", "children": [{"template": "Bus", "name": "B5"}]}
    ]})");
    ASSERT_NE(desc, nullptr);
    auto scene = rt.scenes().build(*desc, rt);
    const std::pair<const char*, int> buses[] = {{"B1", 1}, {"B2", 1}, {"B3", 3}, {"B4", 4}, {"Depot/B5", 1}};
    for (auto [path, count] : buses) {
        SCOPED_TRACE(path);
        const std::string at = path;
        SceneObject* bus = scene->findByPath(at);
        ASSERT_NE(bus, nullptr);
        auto* h = bus->get<Holder>();
        EXPECT_EQ(h->count, count);
        EXPECT_EQ(h->target, at == "B3" ? scene->findByPath("B1") : bus);
        EXPECT_EQ(h->pusher, scene->findByPath(at + "/Door")->get<Pusher>());
        EXPECT_EQ(h->onPress.target, h->pusher);
        EXPECT_EQ(h->targets, (std::vector<SceneObject*>{scene->findByPath(at + "/Wheels/FL"),
                                                         scene->findByPath(at + "/Wheels/FR")}));
        EXPECT_EQ(h->pusher->enabled(), at != "B4");
    }
}

TEST(SceneBuild, APlacementAddsComponentsToTheCopysRoot) {
    Runtime rt(fixtureServices());
    auto desc = parse(rt, R"({"objects": [
      {"name": "Stop"},
      {"template": "Bus", "name": "Derived",
       "components": [{"type": "ScenePusher", "enabled": false},
                      {"type": "SceneTestHolder", "count": 9, "target": "Stop"}],
       "set": {":SceneTestHolder": {"count": 2}}}
    ]})");
    ASSERT_NE(desc, nullptr);
    auto scene = rt.scenes().build(*desc, rt);
    SceneObject* derived = scene->findByPath("Derived");
    ASSERT_NE(derived, nullptr);
    // The template's own components first, then the added ones; `set` still reaches the
    // template's first holder, and the added holder's path is the scene's.
    auto holders = derived->getAll<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->count, 2);
    EXPECT_EQ(holders[0]->target, derived);
    EXPECT_EQ(holders[1]->count, 9);
    EXPECT_EQ(holders[1]->target, scene->findByPath("Stop"));
    ASSERT_EQ(derived->components().size(), 3u);
    EXPECT_EQ(derived->components()[0].get(), holders[0]);
    ASSERT_NE(derived->get<Pusher>(), nullptr);
    EXPECT_FALSE(derived->get<Pusher>()->enabled());
}

// A copy made while the scene runs: its switched-off part is off from the start (no
// entry point, not found by tag) and wakes once when switched on.
TEST(SceneBuild, AnInactivePartOfARunTimeCopyWaitsUntilSwitchedOn) {
    Runtime rt(fixtureServices());
    Scene& s = rt.newScene("t");
    s.activateAll();
    Holder::awakeCalls = 0;
    SceneObject* shed = rt.instantiate(TemplateRef{"Shed"}, {}, Quat{});
    ASSERT_NE(shed, nullptr);
    SceneObject* lamp = shed->descendant("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(Holder::awakeCalls, 1);  // the shed's own holder
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(lamp->activeInHierarchy());
    EXPECT_EQ(s.findWithTag("lamp"), nullptr);

    lamp->setActive(true);
    EXPECT_EQ(Holder::awakeCalls, 2);
    EXPECT_TRUE(lamp->activeInHierarchy());
    EXPECT_EQ(s.findWithTag("lamp"), lamp);
    EXPECT_FALSE(lamp->get<Pusher>()->enabled());
}

TEST(SceneBuild, RunTimeCopiesOfTemplates) {
    Runtime rt(fixtureServices());
    Scene& s = rt.newScene("t");
    SceneObject& holder = s.createObject("Yard");
    holder.setPosition({100, 0, 0});
    s.activateAll();

    Holder::awakeCalls = 0;
    Quat turn = Quat::euler({0, 90, 0});
    SceneObject* a = rt.instantiate(TemplateRef{"Depot"}, {5, 0, 0}, turn);
    SceneObject* b = rt.instantiate(TemplateRef{"Depot"}, {0, 0, 5}, Quat{}, &holder);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Holder::awakeCalls, 2);  // active and awake at once
    EXPECT_EQ(b->parent(), &holder);
    expectNear(a->position(), {5, 0, 0});
    expectNear(b->position(), {0, 0, 5});  // the pose given is a world pose
    expectNear(a->eulerAngles(), {0, 90, 0});

    // A template placing a template: its override paths are relative to the Depot copy.
    auto* ha = a->descendant("Bus")->get<Holder>();
    auto* hb = b->descendant("Bus")->get<Holder>();
    EXPECT_EQ(ha->target, a->descendant("Gate"));
    EXPECT_EQ(hb->target, b->descendant("Gate"));
    EXPECT_EQ(hb->pusher, b->descendant("Bus/Door")->get<Pusher>());

    // A template field names a template that game code copies.
    SceneObject* puff = rt.instantiate(ha->spawn, {0, 1, 0}, Quat{});
    ASSERT_NE(puff, nullptr);
    expectNear(puff->localScale(), {2, 2, 2});

    std::size_t lines = rt.log().lines().size();
    EXPECT_EQ(rt.instantiate(TemplateRef{"Nope"}, {}, Quat{}), nullptr);
    EXPECT_EQ(rt.instantiate(TemplateRef{"CycleA"}, {}, Quat{}), nullptr);
    ASSERT_EQ(rt.log().lines().size(), lines + 2);
    EXPECT_NE(rt.log().lines()[lines].find("unknown template 'Nope'"), std::string::npos);
    EXPECT_NE(rt.log().lines()[lines + 1].find("template cycle"), std::string::npos);
}

// Look-ups by tag find active objects only, the first in scene order (depth-first), and
// follow retagging, activation, creation under earlier parents and destruction at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KeptTagFind.h"
#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// The rule written out plainly: walk the tree, skip inactive and doomed subtrees.
void walk(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (!o.activeSelf() || o.markedForDestruction()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (auto& c : o.children()) walk(*c, tag, out);
}
std::vector<SceneObject*> expectedWithTag(const Scene& s, const std::string& tag) {
    std::vector<SceneObject*> out;
    for (auto& r : s.roots()) walk(*r, tag, out);
    return out;
}

struct Tags : ::testing::Test {
    Tags() : rt(testsupport::quietServices()), scene(rt.newScene("tags")) {}
    SceneObject& make(const std::string& name, const std::string& tag, SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.setTag(tag);
        scene.activateBuilt(o);
        return o;
    }
    Runtime rt;
    Scene& scene;
};

}  // namespace

TEST_F(Tags, FirstInSceneOrderNotInCreationOrder) {
    SceneObject& early = make("Early", "Untagged");
    SceneObject& late = make("Late", "Player");
    SceneObject& child = make("Child", "Player", &early);  // created last, found first
    EXPECT_EQ(rt.findWithTag("Player"), &child);
    EXPECT_EQ(scene.findAllWithTag("Player"), (std::vector<SceneObject*>{&child, &late}));
    early.setTag("Player");  // an ancestor comes before its children
    EXPECT_EQ(rt.findWithTag("Player"), &early);
}

TEST_F(Tags, RetagDeactivateAndDestroyTakeEffectAtOnce) {
    SceneObject& holder = make("Holder", "Untagged");
    SceneObject& a = make("A", "Player", &holder);
    SceneObject& b = make("B", "Player");
    a.setTag("Untagged");
    EXPECT_EQ(rt.findWithTag("Player"), &b);
    a.setTag("Player");
    EXPECT_EQ(rt.findWithTag("Player"), &a);
    holder.setActive(false);
    EXPECT_EQ(rt.findWithTag("Player"), &b);
    holder.setActive(true);
    rt.destroy(holder);  // gone from look-ups before the end of the frame
    EXPECT_EQ(rt.findWithTag("Player"), &b);
    rt.step(0.02f);
    EXPECT_EQ(rt.findWithTag("Player"), &b);
    EXPECT_EQ(scene.findAllWithTag("Player"), std::vector<SceneObject*>{&b});
    rt.destroy(b);
    rt.step(0.02f);
    EXPECT_EQ(rt.findWithTag("Player"), nullptr);
    SceneObject& c = make("C", "Player");  // the emptied tag takes new objects
    EXPECT_EQ(rt.findWithTag("Player"), &c);
}

TEST_F(Tags, AnyMixOfChangesAgreesWithAWalkOfTheTree) {
    const std::vector<std::string> tags = {"Player", "traffic", "Untagged"};
    KeptTagFind kept[3];  // a component's own look-ups, asked after every change
    std::vector<ObjectId> ids;
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto pick = [&]() -> SceneObject* {
        for (int tries = 0; tries < 8 && !ids.empty(); ++tries)
            if (SceneObject* o = scene.find(ids[next(static_cast<std::uint32_t>(ids.size()))])) return o;
        return nullptr;
    };
    for (int step = 0; step < 600; ++step) {
        SceneObject* o = pick();
        switch (next(6)) {
            case 0:
            case 1: {  // new object, at the root or under any live object (doomed ones too)
                SceneObject* parent = next(3) == 0 ? nullptr : o;
                SceneObject& made = scene.createObject("O" + std::to_string(step), parent);
                made.setTag(tags[next(3)]);
                scene.activateBuilt(made);
                ids.push_back(made.id());
                break;
            }
            case 2:
                if (o) o->setTag(tags[next(3)]);
                break;
            case 3:
                if (o) o->setActive(!o->activeSelf());
                break;
            case 4:
                if (o && next(4) == 0) rt.destroy(*o);
                break;
            case 5:
                if (next(5) == 0) rt.step(0.02f);  // the marked ones go
                break;
        }
        for (std::size_t t = 0; t < tags.size(); ++t) {
            const std::string& tag = tags[t];
            auto expected = expectedWithTag(scene, tag);
            SceneObject* first = expected.empty() ? nullptr : expected.front();
            ASSERT_EQ(scene.findAllWithTag(tag), expected) << "step " << step << ", tag " << tag;
            ASSERT_EQ(rt.findWithTag(tag), first) << "step " << step << ", tag " << tag;
            ASSERT_EQ(kept[t].in(scene, tag), first) << "step " << step << ", tag " << tag;
        }
    }
}

// The static ray (the follow camera's wall test) meets the standing scenery only: a box
// turned on its object and a sphere where they are, never a trigger or a body, and
// nothing once the way is clear.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// A ground box 400 m across with its top at the origin, and `posts` posts in a row far
// off (enough of them for the scenery to be looked up through a tree).
void groundWithPosts(Scene& scene, int posts) {
    SceneObject& ground = scene.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < posts; ++i) {
        SceneObject& p = scene.createObject("Post");
        p.setPosition({-150.0f + 5.0f * static_cast<float>(i), 1, 120});
        p.add<BoxCollider>().size = {0.3f, 2, 0.3f};
    }
}

}  // namespace

TEST(StaticRay, MeetsTheFirstStandingColliderOnTheWay) {
    Runtime rt(testsupport::quietServices());
    Scene& scene = rt.newScene("rays");
    SceneObject& wall = scene.createObject("Wall");  // turned 90 degrees: 1 m thick along x
    wall.setPosition({10, 0, 0});
    wall.setRotation(Quat::euler({0, 90, 0}));
    wall.add<BoxCollider>().size = {6, 4, 1};
    SceneObject& ball = scene.createObject("Ball");
    ball.setPosition({0, 0, 10});
    ball.add<SphereCollider>().radius = 2;
    SceneObject& zone = scene.createObject("Zone");
    zone.setPosition({-10, 0, 0});
    auto& trigger = zone.add<BoxCollider>();
    trigger.size = {4, 4, 4};
    trigger.isTrigger = true;
    SceneObject& crate = scene.createObject("Crate");
    crate.setPosition({0, 0, -10});
    crate.add<BoxCollider>().size = {4, 4, 4};
    crate.add<RigidBody>().useGravity = false;
    scene.activateAll();
    rt.step(0.02f);

    struct Case {
        const char* what;
        Vec3 to;
        bool hits;
        Vec3 at;
    };
    const Case cases[] = {
        {"turned box", {20, 0, 0}, true, {9.5f, 0, 0}},
        {"sphere", {0, 0, 20}, true, {0, 0, 8}},
        {"trigger", {-20, 0, 0}, false, {}},
        {"body", {0, 0, -20}, false, {}},
        {"short of the box", {9, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        auto hit = rt.physics().raycastStatic({0, 0, 0}, c.to);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_NEAR(hit->point.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.z, c.at.z, 1e-3f) << c.what;
    }
}

// A wheel's ray over a ground box hundreds of metres across meets what stands on the
// ground first, as it stands after each move, with few standing colliders and with many.
TEST(StaticRay, MeetsAKerbOnTheGroundWhereItStandsNow) {
    for (int posts : {0, 60}) {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("kerbs");
        groundWithPosts(scene, posts);
        SceneObject& kerb = scene.createObject("Kerb");
        kerb.setPosition({5, 0.1f, 0});
        kerb.add<BoxCollider>().size = {0.4f, 0.2f, 6};
        scene.activateAll();
        rt.step(0.02f);
        auto heightAt = [&](float x, float z) {
            auto hit = rt.physics().raycastStatic({x, 1, z}, {x, -1, z});
            return hit ? hit->point.y : -99.0f;
        };
        EXPECT_NEAR(heightAt(5, 1), 0.2f, 1e-4f) << posts << " posts: on the kerb";
        EXPECT_NEAR(heightAt(5.3f, 1), 0, 1e-4f) << posts << " posts: beside it";
        kerb.setPosition({-20, 0.1f, 0});
        rt.step(0.02f);
        EXPECT_NEAR(heightAt(5, 1), 0, 1e-4f) << posts << " posts: where the kerb was";
        EXPECT_NEAR(heightAt(-20, -2), 0.2f, 1e-4f) << posts << " posts: where it was moved to";
        kerb.setActive(false);
        rt.step(0.02f);
        EXPECT_NEAR(heightAt(-20, -2), 0, 1e-4f) << posts << " posts: once it is gone";
    }
}

// The camera's ray over the road, clear frame after frame, meets a post placed in its way,
// one moved into it and one switched on there, from the next step on; with few standing
// colliders and with many.
TEST(StaticRay, MeetsWhatIsPutWhereTheWayWasClear) {
    for (int posts : {0, 60}) {
        Runtime rt(testsupport::quietServices());
        Scene& scene = rt.newScene("clear");
        groundWithPosts(scene, posts);
        SceneObject& aside = scene.createObject("Aside");  // moved into the way later
        aside.setPosition({30, 3, 30});
        aside.add<BoxCollider>().size = {1, 1, 1};
        SceneObject& off = scene.createObject("Off");  // switched on later
        off.setPosition({0, 3.5f, -3});
        off.add<BoxCollider>().size = {1, 1, 1};
        scene.activateAll();
        off.setActive(false);
        rt.step(0.02f);
        // The camera 9 m behind and 2 m over a pivot moving 5 cm a frame.
        auto hitsAt = [&](float z) { return rt.physics().raycastStatic({0, 2.5f, z}, {0, 4.5f, z - 9}).has_value(); };
        for (int k = 0; k < 40; ++k) ASSERT_FALSE(hitsAt(0.05f * static_cast<float>(k))) << posts << " posts, frame " << k;
        SceneObject* added = nullptr;
        struct Change {
            const char* what;
            std::function<void()> make, undo;
        } const changes[] = {
            {"placed",
             [&] {
                 added = &scene.createObject("New");
                 added->setPosition({0, 3.5f, -3});
                 added->add<BoxCollider>().size = {1, 1, 1};
                 scene.activateBuilt(*added);
             },
             [&] { added->setActive(false); }},
            {"moved", [&] { aside.setPosition({0, 3.5f, -3}); }, [&] { aside.setPosition({30, 3, 30}); }},
            {"switched on", [&] { off.setActive(true); }, [&] { off.setActive(false); }},
        };
        for (const Change& c : changes) {
            c.make();
            rt.step(0.02f);
            EXPECT_TRUE(hitsAt(1)) << posts << " posts: " << c.what;
            c.undo();
            rt.step(0.02f);
            EXPECT_FALSE(hitsAt(1)) << posts << " posts: " << c.what << ", then gone";
        }
    }
}

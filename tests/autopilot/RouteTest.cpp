// Reading a level's route: points in number order whatever the child order, and every
// authoring fault named with the object it is on.
#include <gtest/gtest.h>

#include "autopilot/Route.h"
#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Tests autopilot::readRoute against a level built in code: a root object, "Level3", with a
// "Route" child whose own children are the points. Each test lays out points through routeWith,
// then reads them back starting from the root. A good route comes back as a list of names and
// world positions; a bad one comes back empty, with its fault written to the error string.
struct Routes : ::testing::Test {
    Runtime rt{testsupport::quietServices()};
    Scene& scene = rt.newScene("routes");
    SceneObject& root = scene.createObject("Level3");

    SceneObject& routeWith(const std::vector<std::string>& names) {
        SceneObject& r = scene.createObject("Route", &root);
        float z = 0;
        // z grows before it is used, so the children stand at z 10, 20, 30 and so on: a point's
        // position tells its place among the children.
        for (const auto& n : names) scene.createObject(n, &r).setLocalPosition({0, 0, z += 10});
        return r;
    }
};

}  // namespace

TEST_F(Routes, PointsComeInNumberOrder) {
    root.setPosition({100, 0, 0});
    routeWith({"P2", "P10", "P1", "P3", "P4", "P5", "P6", "P7", "P8", "P9"});
    std::string error;
    auto route = autopilot::readRoute(root, error);
    ASSERT_TRUE(route) << error;
    ASSERT_EQ(route->size(), 10u);
    EXPECT_EQ((*route)[0].name, "P1");
    // Sorted as text, P10 would come straight after P1; finding it last shows that the numbers are
    // compared.
    EXPECT_EQ((*route)[9].name, "P10");
    // World positions: the level root's offset included (P1 was the third child: z 30).
    EXPECT_FLOAT_EQ((*route)[0].position.x, 100);
    EXPECT_FLOAT_EQ((*route)[0].position.z, 30);
}

TEST_F(Routes, AuthoringFaultsAreNamed) {
    struct Case {
        std::vector<std::string> names;
        bool withRoute;
        std::string error;
    };
    const Case cases[] = {
        {{}, false, "Level3 has no child \"Route\""},
        {{}, true, "Level3/Route has no points (P1, P2, ...)"},
        {{"P1", "Stop"}, true, "Level3/Route/Stop: a route point is named P1, P2, ... (not \"Stop\")"},
        {{"P1", "P01"}, true, "Level3/Route/P01: a route point is named P1, P2, ... (not \"P01\")"},
        {{"P0"}, true, "Level3/Route/P0: a route point is named P1, P2, ... (not \"P0\")"},
        {{"P1", "P2x"}, true, "Level3/Route/P2x: a route point is named P1, P2, ... (not \"P2x\")"},
        {{"P1", "P3"}, true, "Level3/Route: P2 is missing"},
        {{"P2", "P3"}, true, "Level3/Route: P1 is missing"},
        {{"P1", "P2", "P2"}, true, "Level3/Route: P2 appears twice"},
    };
    for (const auto& c : cases) {
        // The cases share one root, so the Route of an earlier case is renamed; under its old name
        // it could be read in place of the new one.
        for (auto& ch : root.children()) ch->setName("Old");
        if (c.withRoute) routeWith(c.names);
        std::string error;
        EXPECT_FALSE(autopilot::readRoute(root, error));
        EXPECT_EQ(error, c.error);
    }
}

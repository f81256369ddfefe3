// Distances along a route, as the HUD shows them.
#include <gtest/gtest.h>

#include <cmath>

#include "transport/RouteProgress.h"

using namespace hw;

TEST(RouteProgress, DistanceAlongAnLShapedRouteAndTheTextOfIt) {
    // 100 m north, then 50 m east.
    RouteProgress r({{0, 0, 0}, {0, 0, 100}, {50, 0, 100}});
    EXPECT_FLOAT_EQ(r.length(), 150);
    struct Case { Vec3 p; float along; };
    const Case cases[] = {{{3, 0, 40}, 40}, {{0, 5, -10}, 0}, {{20, 0, 104}, 120}, {{80, 0, 100}, 150}};
    for (const Case& c : cases) EXPECT_NEAR(r.along(c.p), c.along, 1e-3f) << c.p.x << " " << c.p.z;
    const Vec3 mid = r.at(125);
    EXPECT_NEAR(mid.x, 25, 1e-3f);
    EXPECT_NEAR(mid.z, 100, 1e-3f);

    struct Text { float metres; const char* text; };
    const Text texts[] = {{238, "240 m"}, {4, "0 m"}, {-5, "0 m"}, {994, "990 m"}, {1234, "1.2 km"}, {12345, "12.3 km"}};
    for (const Text& t : texts) EXPECT_EQ(distanceText(t.metres), t.text) << t.metres;
}

TEST(RouteProgress, ARoadThatDoublesBackDoesNotThrowTheCountBack) {
    // Out 100 m and back beside itself 8 m over: driving back, the first leg is as near.
    RouteProgress r({{0, 0, 0}, {0, 0, 100}, {8, 0, 100}, {8, 0, 0}});
    std::size_t segment = 0;
    EXPECT_NEAR(r.along({0, 0, 90}, segment), 90, 1e-3f);
    EXPECT_NEAR(r.along({6, 0, 95}, segment), 113, 1e-3f);  // onto the way back
    EXPECT_NEAR(r.along({3, 0, 50}, segment), 158, 1e-3f);   // nearer the first leg, still counted on the way back
}

// The HUD builds its goal line again only when distanceShown moves, so equal keys must
// mean equal texts and a new text a new key: swept across both units and their edges,
// the ties of a tenth of a kilometre (1250 m, 1750 m) included.
TEST(RouteProgress, TheShownDistanceKeyMovesExactlyWhenTheTextDoes) {
    std::string lastText = distanceText(-1);
    long lastKey = distanceShown(-1);
    int changes = 0;
    // Every float near the unit change and the ties, a coarse step elsewhere.
    auto fine = [](float m) { return (m > 990 && m < 1000) || std::fabs(m - 1250) < 1 || std::fabs(m - 1750) < 1; };
    for (float m = -1; m < 30000; m = fine(m) ? std::nextafter(m, 1e9f) : m + 0.37f) {
        const std::string text = distanceText(m);
        const long key = distanceShown(m);
        ASSERT_EQ(text == lastText, key == lastKey) << m << ": " << lastText << " -> " << text;
        changes += text != lastText;
        lastText = text;
        lastKey = key;
    }
    EXPECT_GT(changes, 100);  // the sweep crossed many shown values
}

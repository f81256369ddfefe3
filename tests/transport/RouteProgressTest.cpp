// Distances along a route, as the HUD shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

// The HUD asks for progress and for its map dots every frame, so both look-ups skip work:
// along() passes over segments whose box lies beyond the nearest distance found so far,
// at() searches the distances by halves, or on from a hint. Against a search of every segment, on a route
// that zigzags, doubles back and repeats a point, near the origin and kilometres out where
// the levels lie, they must answer the same to the bit.
TEST(RouteProgress, TheQuickSearchesFindWhatAFullSearchFinds) {
    for (const Vec3 origin : {Vec3{}, Vec3{4800, 0, 300}}) {
        std::vector<Vec3> points{{0, 0, 0},    {0, 0, 40},  {30, 0, 70},  {30, 0, 70}, {30, 0, 20},
                                 {36, 0, 20},  {36, 0, 90}, {-20, 0, 90}, {-20, 0, 0}, {5, 0, -3}};
        for (Vec3& p : points) p += origin;
        const RouteProgress r(points);
        std::vector<float> arcs{0};
        for (std::size_t i = 1; i < points.size(); ++i)
            arcs.push_back(arcs.back() + length(Vec3{points[i].x - points[i - 1].x, 0, points[i].z - points[i - 1].z}));
        for (float x = origin.x - 30; x <= origin.x + 45; x += 2.3f)
            for (float z = origin.z - 10; z <= origin.z + 100; z += 3.1f)
                for (std::size_t from = 0; from + 1 < points.size(); ++from) {
                    float best = std::numeric_limits<float>::max(), want = 0;
                    std::size_t wantSegment = from;
                    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                        const Vec3 a{points[i].x, 0, points[i].z}, ab = Vec3{points[i + 1].x, 0, points[i + 1].z} - a;
                        const float len2 = dot(ab, ab);
                        const float t = len2 > 0 ? std::clamp(dot(Vec3{x, 0, z} - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
                        const Vec3 d = Vec3{x, 0, z} - (a + ab * t);
                        const float weighed = i < from ? dot(d, d) / 0.25f : dot(d, d);
                        if (weighed < best) {
                            best = weighed;
                            want = arcs[i] + t * std::sqrt(len2);
                            wantSegment = i;
                        }
                    }
                    std::size_t segment = from;
                    ASSERT_EQ(r.along({x, 7, z}, segment), want) << x << ", " << z << " from " << from;
                    ASSERT_EQ(segment, wantSegment) << x << ", " << z << " from " << from;
                    // Measured again from where it left the hint (the HUD keeps the last
                    // measure while the vehicle stands still): the same again.
                    ASSERT_EQ(r.along({x, 7, z}, segment), want) << x << ", " << z << " again from " << from;
                    ASSERT_EQ(segment, wantSegment);
                }
        std::size_t carried = 0;  // as the map's dots ask: further on each time
        for (float s = -1; s <= r.length() + 2; s += 0.37f) {
            Vec3 want = points.back();
            for (std::size_t i = 1; i < points.size(); ++i)
                if (s <= arcs[i]) {
                    const float span = arcs[i] - arcs[i - 1];
                    want = lerp(points[i - 1], points[i], span > 0 ? (s - arcs[i - 1]) / span : 0.0f);
                    break;
                }
            if (s <= 0) want = points.front();
            ASSERT_EQ(r.at(s), want) << s;
            ASSERT_EQ(r.at(s, carried), want) << s << " carried on";
            for (std::size_t h = 0; h <= points.size() + 1; ++h) {
                std::size_t hint = h;
                ASSERT_EQ(r.at(s, hint), want) << s << " from point " << h;
            }
        }
        for (const float s : arcs) {  // exactly at each point, the repeated one included
            const auto i = static_cast<std::size_t>(std::lower_bound(arcs.begin(), arcs.end(), s) - arcs.begin());
            EXPECT_EQ(r.at(s), points[i]) << s;
            for (std::size_t h = 0; h <= points.size() + 1; ++h) {
                std::size_t hint = h;
                EXPECT_EQ(r.at(s, hint), points[i]) << s << " from point " << h;
            }
        }
    }
}

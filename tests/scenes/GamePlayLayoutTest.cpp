// The real "GamePlay" scene, level by level: what the authored layout must guarantee for
// play (one level active with one finish, the vehicle on its road, a drivable route into
// the finish, stops on the route, hazards beside it) and a drive along each route.
#include "GamePlayFixture.h"

#include "platform/vehicle/VehicleController.h"

using namespace gameplaytest;

TEST_F(GamePlayScene, EachLevelHasOneActiveRootAFinishAndTheVehicleOnItsRoad) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->activeInHierarchy());
        for (int other = 1; other <= kLevels; ++other) {
            if (other == level) continue;
            EXPECT_FALSE(levelRoot(other)->activeInHierarchy()) << "level root " << other;
        }

        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_TRUE(wins[0]->isDescendantOf(*root));

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const auto roadsHere = roads(*root);
        EXPECT_TRUE(onRoad(roadsHere, flat(player->position())));

        const auto r = route(*root);
        ASSERT_GE(r.size(), 3u);
        EXPECT_LT(dist(r.front(), flat(player->position())), 10.0f);
        EXPECT_TRUE(triggerBox(*wins[0]).contains(r.back()));
        // Every point on the road, and bends a bus takes at speed.
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_TRUE(onRoad(roadsHere, r[i])) << "P" << i + 1;
            if (i + 2 < r.size()) {
                float h1 = std::atan2(r[i + 1].x - r[i].x, r[i + 1].z - r[i].z);
                float h2 = std::atan2(r[i + 2].x - r[i + 1].x, r[i + 2].z - r[i + 1].z);
                float turn = std::fabs(std::remainder(h2 - h1, 6.2831853f)) * 57.29578f;
                EXPECT_LE(turn, 30.0f) << "bend at P" << i + 2;
            }
        }
    }
}

TEST_F(GamePlayScene, StopsLieOnTheRouteBeforeTheFinishAndHazardsBesideIt) {
    struct Stops {
        int level, pickUps, dropOffs;
    };
    const Stops expected[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 3, 0},
                              {6, 0, 1}, {7, 0, 0}, {8, 0, 0}, {9, 3, 0}, {10, 0, 0}};
    for (const Stops& e : expected) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        start(e.level);
        SceneObject* root = levelRoot(e.level);
        ASSERT_NE(root, nullptr);
        const auto r = route(*root);
        ASSERT_GE(r.size(), 2u);
        const float length = routeLength(r);

        auto pickUps = activeTagged("dooropen");
        auto dropOffs = activeTagged("doorclose");
        EXPECT_EQ(static_cast<int>(pickUps.size()), e.pickUps);
        EXPECT_EQ(static_cast<int>(dropOffs.size()), e.dropOffs);
        pickUps.insert(pickUps.end(), dropOffs.begin(), dropOffs.end());
        for (SceneObject* stop : pickUps) {
            EXPECT_TRUE(stop->isDescendantOf(*root)) << stop->name();
            float along = 0;
            EXPECT_LT(routeDistance(r, flat(stop->position()), along), 2.0f) << stop->name();
            EXPECT_LT(along, length - 20.0f) << stop->name() << " is not before the finish";
        }
        // Parked traffic and mines stand off the road's 14-unit width, so the route never
        // meets them; moving traffic keeps to the lanes beside the route or of a cross
        // street (it crosses the route only where it turns round or at that junction).
        for (const char* tag : {"traffic", "mine"})
            for (SceneObject* hazard : activeTagged(tag, root)) {
                float along = 0;
                if (auto* mover = hazard->get<CharacterWaypoint>()) {
                    EXPECT_GE(mover->waypooints.size(), 4u) << hazard->name();
                    for (SceneObject* w : mover->waypooints)
                        EXPECT_GT(routeDistance(r, flat(w->position()), along), 4.5f) << hazard->name() << " " << w->name();
                    continue;
                }
                EXPECT_GT(routeDistance(r, flat(hazard->position()), along), 9.0f) << tag << " " << hazard->name();
            }
    }
}

// A plain follower of the route: steer at a point ahead, hold a town speed. Every level
// must take the vehicle from its start pose into the finish trigger. The opening scenes
// hold the vehicle first; the stops are switched off here (the boarding tests play them).
// Road pieces meet at a junction's centre and stop there, so the junction's disc closes
// the bend with one surface: a piece that ran on past the centre would stick out beyond
// the bend as a corner and lay its markings over the other road's.
TEST_F(GamePlayScene, RoadPiecesEndAtTheJunctionsTheyMeet) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        std::vector<Flat> junctions;
        root->scene().forEachObject([&](SceneObject& o) {
            if (o.name().rfind("Junction", 0) == 0 && o.isDescendantOf(*root) && o.activeInHierarchy())
                junctions.push_back(flat(o.position()));
        });
        ASSERT_FALSE(junctions.empty());
        std::vector<int> piecesAt(junctions.size(), 0);
        for (const Footprint& road : roads(*root)) {
            const float length = std::hypot(road.az.x, road.az.z);
            const Flat along{road.az.x / length, road.az.z / length};
            const Flat mid{road.origin.x + road.ax.x / 2, road.origin.z + road.ax.z / 2};  // middle of its start edge
            for (std::size_t j = 0; j < junctions.size(); ++j) {
                const float dx = junctions[j].x - mid.x, dz = junctions[j].z - mid.z;
                const float lateral = std::fabs(dx * along.z - dz * along.x);
                const float at = dx * along.x + dz * along.z;  // 0 .. length: on its axis
                if (lateral > 1.0f || at < -1.0f || at > length + 1.0f) continue;
                const float fromEnd = std::min(std::fabs(at), std::fabs(length - at));
                EXPECT_LT(fromEnd, 0.1f) << "a road piece runs " << fromEnd << " units past junction " << j + 1;
                ++piecesAt[j];
            }
        }
        for (std::size_t j = 0; j < junctions.size(); ++j)
            EXPECT_GE(piecesAt[j], 2) << "junction " << j + 1 << " joins no two pieces";
    }
}

// The city levels' kerbs line the roads' edges: none may stand across the road, where the
// route would meet it (the route cuts the inside of a bend to about 4 units from its
// corner kerb; 3 leaves a bus's half width and more), and every city level has them.
TEST_F(GamePlayScene, KerbsLineTheCityRoadsOffTheRoute) {
    for (int level : {1, 2, 4, 5, 8, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        SceneObject* kerbs = root->child("Kerbs");
        ASSERT_NE(kerbs, nullptr);
        ASSERT_FALSE(kerbs->children().empty());
        const auto r = route(*root);
        // Closest distance of two segments: 0 where they cross, else the nearest end.
        auto cross = [](Flat o, Flat p, Flat q) { return (p.x - o.x) * (q.z - o.z) - (p.z - o.z) * (q.x - o.x); };
        auto apart = [&](Flat a, Flat b, Flat c, Flat d) {
            if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0) return 0.0f;
            float along = 0;
            return std::min({segmentDistance(a, c, d, along), segmentDistance(b, c, d, along),
                             segmentDistance(c, a, b, along), segmentDistance(d, a, b, along)});
        };
        for (const auto& kerb : kerbs->children()) {
            const Flat a = flat(kerb->transformPoint({0, 0, -0.5f})), b = flat(kerb->transformPoint({0, 0, 0.5f}));
            for (std::size_t i = 0; i + 1 < r.size(); ++i)
                EXPECT_GT(apart(a, b, r[i], r[i + 1]), 3.0f) << kerb->name() << " near P" << i + 1;
        }
    }
}

TEST_F(GamePlayScene, EveryRouteDrivesFromTheStartIntoTheFinish) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        const auto r = route(*root);
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        SceneObject* finish = wins[0];
        const Footprint goal = triggerBox(*finish);
        for (SceneObject* stop : activeTagged("dooropen", root)) stop->setActive(false);
        for (SceneObject* stop : activeTagged("doorclose", root)) stop->setActive(false);
        // Nor does it look out for the moving traffic (the autopilot's scenarios drive with it).
        withoutMovingTraffic(*root);

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        auto* vehicle = player->get<VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        rt.callOperation(*ref("@uiButtons").component, "offSprite");

        std::size_t next = 0;
        vehicle->externalDriver = [&](VehicleController& v) {
            Flat at = flat(player->position());
            while (next + 1 < r.size() && dist(at, r[next]) < 12.0f) ++next;
            Flat fwd = flat(player->forward());
            float dx = r[next].x - at.x, dz = r[next].z - at.z;
            float angle = std::atan2(fwd.x * dz - fwd.z * dx, fwd.x * dx + fwd.z * dz);  // + = target to the left
            VehicleInput in;
            in.steer = std::clamp(-angle * 2.0f, -1.0f, 1.0f);
            in.throttle = v.forwardSpeed() < 11.0f ? 1.0f : 0.0f;
            return in;
        };
        bool arrived = false;
        float worstOffRoad = 0;
        const auto roadsHere = roads(*root);
        for (int frame = 0; frame < 60 * 90 && !arrived; ++frame) {
            rt.step(kFrame);
            Flat at = flat(player->position());
            if (!onRoad(roadsHere, at)) worstOffRoad += kFrame;
            arrived = goal.contains(at) || !finish->activeInHierarchy();
        }
        EXPECT_TRUE(arrived) << "stopped at " << player->position().x << " " << player->position().z
                             << " heading for P" << next + 1;
        EXPECT_LT(worstOffRoad, 0.5f) << "seconds off the road";
    }
}

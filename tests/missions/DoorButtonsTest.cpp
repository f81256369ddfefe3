// The door buttons at a stop: what each press does per level, the 5 s hold, the boarding
// counters that outlive a reload, overlapping presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoorFixture.h"

using namespace hw;
using missiontest::DoorStop;

TEST_F(DoorStop, WhoIsSentWithWhichClipAndTheCounterAfter) {
    struct Case {
        int level;
        int counter5, counter9;  // before the press
        std::vector<std::string> sent;
        int counter5After, counter9After;
    } const cases[] = {
        {5, 0, 0, {"Men5/P0 Run"}, 1, 0},
        {5, 1, 2, {"Men5/P1 Run"}, 2, 2},
        {5, 2, 0, {"Men5/P2 Run"}, 0, 0},
        {5, 3, 0, {}, 3, 0},  // outside 0..2: nobody, counter left alone
        {9, 0, 0, {"Men9/P0 Walking"}, 0, 1},
        {9, 1, 1, {"Men9/P1 Walking"}, 1, 2},
        {9, 0, 2, {"Men9/P2 Walking"}, 0, 0},
        {6, 1, 1, {}, 1, 1},
        {1, 0, 0, {}, 0, 0},
        {10, 2, 2, {}, 2, 2},
        {0, 0, 0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " counters " + std::to_string(c.counter5) + "/" +
                     std::to_string(c.counter9));
        reload();
        state::LevelSelection::LevelNo = c.level;
        doorOpen::lvl5menEnterCounter = c.counter5;
        doorOpen::lvl9menEnterCounter = c.counter9;
        const int soundPlays = sound().playCount();

        boardAtStop();

        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(doorOpen::lvl5menEnterCounter, c.counter5After);
        EXPECT_EQ(doorOpen::lvl9menEnterCounter, c.counter9After);
        EXPECT_TRUE(doorAnim().isPlaying("DoorMove"));
        // Started by the press and started again by MoveBus in the same frame.
        EXPECT_EQ(sound().playCount(), soundPlays + 2);
        EXPECT_TRUE(sound().isPlaying());
        EXPECT_FALSE(obj("Canvas/DoorOpenButton").activeSelf());
        EXPECT_TRUE(door().isSequenceRunning("MoveBus"));
        // The drop-off side is left alone.
        for (const char* p : {"P0", "P1", "P2"}) EXPECT_TRUE(obj(std::string("Men6Seated/") + p).activeSelf());
    }
}

TEST_F(DoorStop, CloseButtonLetsTheSeatedLevel6PassengersOffAndClearsThemEverywhere) {
    struct Case {
        int level;
        bool walkOff;
    } const cases[] = {{6, true}, {5, false}, {9, false}, {1, false}, {10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        reload();
        state::LevelSelection::LevelNo = c.level;
        const int soundPlays = sound().playCount();

        arriveAtStop(true);
        pressClose();

        for (const char* p : {"P0", "P1", "P2"}) {
            EXPECT_FALSE(obj(std::string("Men6Seated/") + p).activeSelf()) << p;
            EXPECT_EQ(obj(std::string("Men6Exit/") + p).activeSelf(), c.walkOff) << p;
        }
        std::vector<std::string> expected;
        if (c.walkOff) expected = {"Men6Exit/P0 Walking", "Men6Exit/P1 Walking", "Men6Exit/P2 Walking"};
        EXPECT_EQ(sent(), expected);
        EXPECT_TRUE(doorAnim().isPlaying("DoorMove"));
        EXPECT_EQ(sound().playCount(), soundPlays + 1);  // only MoveBus starts it
        EXPECT_FALSE(obj("Canvas/DoorCloseButton").activeSelf());
        EXPECT_EQ(doorOpen::lvl5menEnterCounter, 0);
    }
}

// Either button: the bus stays frozen and the door camera on for 5 s of game time, then
// the camera goes off and the constraints are none, whatever they were before the stop.
TEST_F(DoorStop, EitherButtonHoldsTheBusFiveSecondsThenFreesIt) {
    struct Case {
        bool dropOff;
        Constraints before;
    } const cases[] = {{false, Constraints::None}, {false, Constraints::FreezeAll},
                       {true, Constraints::None}, {true, Constraints::FreezeAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dropOff ? "close" : "open") +
                     (c.before == Constraints::FreezeAll ? ", frozen before" : ", free before"));
        reload();
        state::LevelSelection::LevelNo = 5;
        bus().setConstraints(c.before);
        arriveAtStop(c.dropOff);
        c.dropOff ? pressClose() : pressOpen();

        run(4.9f);
        EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
        EXPECT_TRUE(cam().enabled());
        run(0.1f);
        EXPECT_EQ(bus().constraints(), Constraints::None);
        EXPECT_FALSE(cam().enabled());
        EXPECT_FALSE(door().isSequenceRunning("MoveBus"));
    }
}

TEST_F(DoorStop, WithoutAPressTheBusStaysFrozen) {
    arriveAtStop(false);
    run(20);
    EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
    EXPECT_TRUE(cam().enabled());
}

TEST_F(DoorStop, TheHoldCountsGameTimeAndStandsStillWhileTimeIsFrozen) {
    boardAtStop();
    run(2);
    rt.setTimeScale(0);
    run(10);
    EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
    rt.setTimeScale(1);
    run(3);
    EXPECT_EQ(bus().constraints(), Constraints::None);
}

TEST_F(DoorStop, HoldEndsWithTheDoorObjectAndLeavesTheBusFrozen) {
    boardAtStop();
    run(1);
    obj("Doors").setActive(false);
    run(10);
    EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
    EXPECT_TRUE(cam().enabled());
}

// Level 5, three stops: passengers 0, 1, 2 in turn with "Run"; the counter wraps to 0 and
// a fourth press sends passenger 0 again.
TEST_F(DoorStop, Level5CounterCyclesThroughItsThreePassengers) {
    state::LevelSelection::LevelNo = 5;
    std::vector<int> counters;
    for (int stop = 0; stop < 3; ++stop) {
        boardAtStop();
        counters.push_back(doorOpen::lvl5menEnterCounter);
        run(5);
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(sent(), (std::vector<std::string>{"Men5/P0 Run", "Men5/P1 Run", "Men5/P2 Run"}));
    EXPECT_EQ(doorOpen::lvl9menEnterCounter, 0);

    // Passenger 0 already seated (inactive): sent again, nothing visible happens.
    obj("Men5/P0").setActive(false);
    clipOf("Men5/P1").crossFade("IDLE", 0);
    boardAtStop();
    EXPECT_EQ(doorOpen::lvl5menEnterCounter, 1);
    EXPECT_TRUE(walking("Men5/P0"));
    EXPECT_FALSE(obj("Men5/P0").activeSelf());
    EXPECT_EQ(clipOf("Men5/P1").currentClip(), "IDLE");
}

// The counters belong to the process, not to the scene: a restarted level goes on with
// the next passenger, and only the wrap after the third brings them back to 0.
TEST_F(DoorStop, CountersSurviveAReloadOfTheLevel) {
    struct Case {
        int level;
        const char* group;
        const char* clip;
        int& counter;
    } const cases[] = {{5, "Men5", "Run", doorOpen::lvl5menEnterCounter},
                       {9, "Men9", "Walking", doorOpen::lvl9menEnterCounter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        state::resetStatics();
        state::LevelSelection::LevelNo = c.level;
        std::vector<std::string> firstSent;
        for (int restart = 0; restart < 4; ++restart) {
            reload();
            boardAtStop();
            firstSent.push_back(sent().at(0));
        }
        const std::string g = c.group, clip = c.clip;
        EXPECT_EQ(firstSent, (std::vector<std::string>{g + "/P0 " + clip, g + "/P1 " + clip,
                                                       g + "/P2 " + clip, g + "/P0 " + clip}));
        EXPECT_EQ(c.counter, 1);
    }
}

// A second stop inside the hold of the first: two MoveBus run side by side and each frees
// the bus 5 s after its own press.
TEST_F(DoorStop, TwoPressesWithinFiveSecondsEachFreeTheBusAfterTheirOwnHold) {
    state::LevelSelection::LevelNo = 5;
    boardAtStop();
    run(3);
    boardAtStop();  // re-entered a pick-up stop: button shown again, bus frozen again
    EXPECT_EQ(sent(), (std::vector<std::string>{"Men5/P0 Run", "Men5/P1 Run"}));

    run(2);  // 5 s after the first press
    EXPECT_EQ(bus().constraints(), Constraints::None);
    EXPECT_TRUE(door().isSequenceRunning("MoveBus"));

    bus().setConstraints(Constraints::FreezeAll);  // a third stop before the second hold ends
    cam().setEnabled(true);
    run(2.9f);
    EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
    run(0.1f);  // 5 s after the second press
    EXPECT_EQ(bus().constraints(), Constraints::None);
    EXPECT_FALSE(cam().enabled());
    EXPECT_FALSE(door().isSequenceRunning("MoveBus"));
}

// Every vehicle has its doors; the buttons reach them all and only the doors of the
// vehicle in play answer: one passenger per press, that vehicle's camera switched off.
TEST_F(DoorStop, OnlyTheDoorsOfTheVehicleInPlayAnswerAPress) {
    state::LevelSelection::LevelNo = 5;
    boardAtStop();
    EXPECT_EQ(doorOpen::lvl5menEnterCounter, 1);
    run(5);

    obj("Doors").setActive(false);
    obj("SpareDoors").setActive(true);
    obj("SpareCam").get<Camera>()->setEnabled(true);
    boardAtStop();
    EXPECT_EQ(sent(), (std::vector<std::string>{"Men5/P0 Run", "Men5/P1 Run"}));
    EXPECT_EQ(doorOpen::lvl5menEnterCounter, 2);
    run(5);
    EXPECT_FALSE(obj("SpareCam").get<Camera>()->enabled());
    EXPECT_TRUE(cam().enabled());  // the other vehicle's camera is not this one's to switch
    EXPECT_EQ(bus().constraints(), Constraints::None);
}

TEST_F(DoorStop, MissingAuthoredEntriesAreLoggedNotFollowed) {
    state::LevelSelection::LevelNo = 5;
    doorOpen& d = door();
    d.lvl5menEnter.resize(1);
    d.BusCam.clear();
    d.BusDoorSound = nullptr;
    doorOpen::lvl5menEnterCounter = 1;
    boardAtStop();
    EXPECT_EQ(doorOpen::lvl5menEnterCounter, 2);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(rt.log().contains("lvl5menEnter[1] is missing"));
    EXPECT_TRUE(rt.log().contains("BusDoorSound is missing"));
    obj("Bus").setTag("Untagged");  // as after a win: no "Player" to free
    run(5);
    EXPECT_TRUE(rt.log().contains("BusCam[0] is missing"));
    EXPECT_TRUE(rt.log().contains("the object tagged Player is missing"));
    EXPECT_EQ(bus().constraints(), Constraints::FreezeAll);
}

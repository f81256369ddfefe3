// The check that every registered component is placed by some scene or template, with
// the exceptions file that excuses the rest (and is itself kept honest).
#include <gtest/gtest.h>

#include "platform/scene/PlacementCheck.h"

TEST(PlacementCheck, FindsUnplacedClassesAndStaleExcuses) {
    const auto report = hw::checkPlacements(
        HAULWAY_TEST_FIXTURES "/placement",
        {"Used", "AddedByPlacement", "InTemplate", "Excused", "KeptForTests", "Forgotten"});
    EXPECT_EQ(report.unplaced, std::vector<std::string>{"Forgotten"});
    // "Excused" is placed in a template after all; "Gone" is registered no more.
    EXPECT_EQ(report.staleExcuses, (std::vector<std::string>{"Excused", "Gone"}));
}

TEST(PlacementCheck, AMissingOrBrokenFolderMeansNothingIsPlaced) {
    const auto report = hw::checkPlacements("/nonexistent/haulway-assets", {"Anything"});
    EXPECT_EQ(report.unplaced, std::vector<std::string>{"Anything"});
    EXPECT_TRUE(report.staleExcuses.empty());
}

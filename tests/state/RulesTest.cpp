/*
 * Checks the progress, volume and time-scale rules as functions of their arguments, with no
 * runtime or scene set up. A test holds its cases in a local table and loops over it, comparing
 * the function's result with the expected column. The checks are EXPECT, not ASSERT, so a wrong
 * row is reported with its inputs and the rows after it still run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "state/ProgressRules.h"
#include "state/VolumeRules.h"

using namespace hw::rules;

namespace {

// The rows fit the larger of levelOpens and currentLevels + 1, with the addition held at INT_MAX.
// For {3, 8} that is max(3, 9) = 9, and for {11, 2} it is max(11, 3) = 11, so a win cannot lower
// the stored value.
TEST(ProgressRules, TransportWinRaisesLevelOpensToTheNextLevel) {
    struct Case {
        int levelOpens, currentLevels, expected;
    } const cases[] = {
        {7, 3, 7},     // replaying a lower level leaves it
        {7, 7, 8},     // winning the highest unlocked level opens the next
        {1, 1, 2},
        {10, 10, 11},  // no upper bound
        {11, 10, 11},
        {11, 2, 11},
        {0, 0, 1},     // keys never written
        {3, 8, 9},     // a level above the frontier (chosen via the console) still unlocks
        {5, INT_MAX, INT_MAX},  // saturates rather than overflowing
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -5, -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(levelOpensAfterWin(c.levelOpens, c.currentLevels), c.expected)
            << "LevelOpens " << c.levelOpens << ", CurrentLevels " << c.currentLevels;
}

// Stricter than the win rule above: the value rises by one only when opens equals current and is
// still below levelCount - 1. With 11 levels, {9, 9} gives 10 but {10, 10} stays. The INT_MIN row
// matters because computing levelCount - 1 there would overflow.
TEST(ProgressRules, ParkingCompletionUnlocksOnlyAtTheFrontier) {
    struct Case {
        int opens, current, levelCount, expected;
    } const cases[] = {
        {5, 2, 11, 5},    // below the frontier: nothing
        {5, 5, 11, 6},
        {1, 1, 11, 2},
        {9, 9, 11, 10},
        {10, 10, 11, 10},  // never above levelCount - 1
        {3, 4, 11, 3},     // above the frontier: nothing either
        {0, 0, 11, 1},
        {4, 4, 5, 4},      // a shorter level array stops sooner
        {0, 0, 0, 0},      // no levels at all
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeTwoLevelOpensAfterCompletion(c.opens, c.current, c.levelCount), c.expected)
            << "LevelOpensmodetwo " << c.opens << ", ModetwoCurrentLevels " << c.current
            << ", levels " << c.levelCount;
}

// The result is clamped at both ends: 11 gives 10 and -3 gives 0.
TEST(ProgressRules, LockCountIsTheUnlockValueUpToTen) {
    struct Case {
        int unlockKey, expected;
    } const cases[] = {
        {0, 0}, {1, 1}, {4, 4}, {9, 9}, {10, 10}, {11, 10}, {-3, 0}, {INT_MAX, 10}, {INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hiddenLockCount(c.unlockKey), c.expected) << "unlock value " << c.unlockKey;
}

TEST(VolumeRules, SoundValueSetsTheMasterVolumeOnlyFor0And1) {
    struct Case {
        int sound;
        // An empty optional means no volume to set, which differs from 0.0f, a real volume of
        // silence; the two compare unequal.
        std::optional<float> expected;
    } const cases[] = {
        {0, 0.0f}, {1, 1.0f}, {2, std::nullopt}, {-1, std::nullopt}, {INT_MAX, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(masterVolumeForSound(c.sound), c.expected) << "Sound " << c.sound;
}

// The value 0.5 separates the modes: Always turns it into 1, WhenZero keeps it. Negative zero
// compares equal to zero, so WhenZero restores it too. Exact comparison works since these values
// have exact float forms.
TEST(VolumeRules, TimeScaleRestoreAlwaysOrOnlyFromZero) {
    struct Case {
        float before;
        TimeScaleRestore how;
        float expected;
    } const cases[] = {
        {0.0f, TimeScaleRestore::Always, 1.0f},
        {0.5f, TimeScaleRestore::Always, 1.0f},
        {1.0f, TimeScaleRestore::Always, 1.0f},
        {2.0f, TimeScaleRestore::Always, 1.0f},
        {0.0f, TimeScaleRestore::WhenZero, 1.0f},
        {-0.0f, TimeScaleRestore::WhenZero, 1.0f},
        {0.5f, TimeScaleRestore::WhenZero, 0.5f},
        {1.0f, TimeScaleRestore::WhenZero, 1.0f},
        {2.0f, TimeScaleRestore::WhenZero, 2.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeScaleAtSceneStart(c.before, c.how), c.expected)
            << "before " << c.before << (c.how == TimeScaleRestore::Always ? " always" : " when 0");
}

}  // namespace

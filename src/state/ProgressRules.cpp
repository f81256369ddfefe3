#include "state/ProgressRules.h"

#include <algorithm>
#include <climits>

namespace hw::rules {

int levelOpensAfterWin(int levelOpens, int currentLevels) {
    const int next = currentLevels == INT_MAX ? INT_MAX : currentLevels + 1;
    return levelOpens < next ? next : levelOpens;
}

int modeTwoLevelOpensAfterCompletion(int levelOpensModeTwo, int modetwoCurrentLevels,
                                     int levelCount) {
    // In 64 bits: levelCount - 1 must not overflow for a nonsense count.
    const long long highest = static_cast<long long>(levelCount) - 1;
    if (modetwoCurrentLevels == levelOpensModeTwo && levelOpensModeTwo < highest)
        return levelOpensModeTwo + 1;  // below highest, so it cannot overflow
    return levelOpensModeTwo;
}

int hiddenLockCount(int unlockKey) { return std::clamp(unlockKey, 0, kLevelsPerMode); }

}  // namespace hw::rules

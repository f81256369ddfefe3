#pragma once
// Unlock rules over the stored progress keys, as pure functions of the values read:
// the caller reads the keys, calls the rule and writes the result back.
namespace hw::rules {

/// Levels per mode, and so the number of lock images per mode.
inline constexpr int kLevelsPerMode = 10;

/// Transport win: the new "LevelOpens" after winning level `currentLevels`
/// ("CurrentLevels"). Raises it to currentLevels + 1 when below, never lowers it, has no
/// upper bound (winning level 10 gives 11). At INT_MAX the sum saturates instead of
/// overflowing.
int levelOpensAfterWin(int levelOpens, int currentLevels);

/// Parking completion: the new "LevelOpensmodetwo" after completing level
/// `modetwoCurrentLevels`. Adds one only when the completed level is the frontier
/// (equal to the unlock value) and the unlock value is below levelCount - 1, where
/// levelCount is the number of entries of Controller_Script's level array (11 for ten
/// levels, entry 0 unused).
int modeTwoLevelOpensAfterCompletion(int levelOpensModeTwo, int modetwoCurrentLevels,
                                     int levelCount);

/// Level selection: how many lock images to hide (entries 0 .. count - 1) for the unlock
/// value `unlockKey` of the shown mode: min(unlockKey, 10), and none for 0 or below.
int hiddenLockCount(int unlockKey);

}  // namespace hw::rules

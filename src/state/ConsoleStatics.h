#pragma once
// Hands the shared static fields to the console ("get static LevelSelection.LevelNo").
#include "platform/console/Console.h"

namespace hw::state {

StaticFieldAccess consoleStatics();

}  // namespace hw::state

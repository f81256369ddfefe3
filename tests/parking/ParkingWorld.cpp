/*
 * Reads a label's string here, so ParkingWorld.h needs no Text include.
 */
#include "parking/ParkingWorld.h"

#include "platform/ui/Text.h"

namespace parkingtest {

std::string ParkingWorld::text(const std::string& path) { return object(path).get<hw::Text>()->text; }

}  // namespace parkingtest

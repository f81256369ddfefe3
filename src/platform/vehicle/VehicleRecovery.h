#pragma once
// Puts a vehicle that has left the world back on the road: it remembers where the
// vehicle last stood on road with every wheel down, and when the vehicle falls well
// below that (off the edge of the ground, into a hole) or lies on its side or roof for a
// few seconds, it is set down there again, level, facing the way it faced, at rest. A
// held vehicle (kinematic or frozen, as stops and the end of a level hold it) is left
// alone.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class RigidBody;
class VehicleController;

class VehicleRecovery : public Component {
public:
    float fallDepth = 6;           ///< metres below the last safe place that count as fallen
    float overturnedSeconds = 3;   ///< on its side or roof this long
    float recordEvery = 1;         ///< seconds between remembered places

    int recoveries() const { return recoveries_; }
    /// Where it would be put back now.
    const Vec3& safePosition() const { return older_.position; }

    void start() override;
    void fixedUpdate() override;

private:
    struct Pose {
        Vec3 position;
        float yaw = 0;
    };
    void recover();
    Pose here() const;

    RigidBody* body_ = nullptr;
    VehicleController* vehicle_ = nullptr;
    Pose latest_, older_;  ///< put back to the older one: the latest may face the drop
    float sinceRecord_ = 0;
    float overturned_ = 0;
    int recoveries_ = 0;
};

}  // namespace hw

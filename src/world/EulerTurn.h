#pragma once
// A turn given as Euler angles in degrees (Quat::euler), worked out again only when the
// angles change to the bit: spinning wheels, fans and rigs turn by the same angles frame
// after frame, and each turn costs two sines and cosines. Signs of zero count as a change
// (they give the turn's zero parts their sign).
#include "platform/Math.h"

namespace hw {

class EulerTurn {
public:
    const Quat& of(const Vec3& degrees) {
        if (!known_ || !sameBits(degrees, degrees_)) {
            turn_ = Quat::euler(degrees);
            degrees_ = degrees;
            known_ = true;
        }
        return turn_;
    }

private:
    Vec3 degrees_{};
    Quat turn_{};
    bool known_ = false;
};

}  // namespace hw

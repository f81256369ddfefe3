#pragma once
// Shared helpers of the world-motion tests: a quiet runtime with an empty scene, and
// comparisons of positions and rotations.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Runtime.h"
#include "support/Near.h"
#include "support/QuietServices.h"

namespace worldtest {

using testsupport::expectNear;

/// Degrees between two rotations (0 when they turn alike).
inline float degreesBetween(const hw::Quat& a, const hw::Quat& b) {
    float d = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2.0f * std::acos(std::fmin(1.0f, d)) * 180.0f / 3.14159265f;
}

class WorldScene : public ::testing::Test {
protected:
    hw::Runtime rt{testsupport::quietServices()};
    hw::Scene& scene = rt.newScene("t");
};

}  // namespace worldtest

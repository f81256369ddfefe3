#pragma once
// Comparing positions and directions within a tolerance, component by component.
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace testsupport {

inline void expectNear(const hw::Vec3& a, const hw::Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testsupport

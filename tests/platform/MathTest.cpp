// Math additions used by game components: rounding halves to even, turning an object to
// face a point, and turning it about its own axes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/Runtime.h"
#include "support/Near.h"
#include "support/QuietServices.h"

using namespace hw;

using testsupport::expectNear;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case { float in, out; };
    for (const Case& c : {Case{8.4f, 8}, Case{8.5f, 8}, Case{8.6f, 9}, Case{9.5f, 10}, Case{0.5f, 0},
                          Case{1.5f, 2}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{-0.4f, 0}, Case{7, 7}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundHalfEven(c.in), c.out);
    }
}

TEST(TransformTurns, LookAtFacesThePointWithWorldUpAndIgnoresItsOwnPosition) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& rig = s.createObject("Rig");
    rig.setPosition({0, 0, 0});
    rig.setEulerAngles({0, 45, 0});
    SceneObject& arrow = s.createObject("Arrow", &rig);  // world facing, whatever the parent
    arrow.setPosition({1, 0, 1});

    struct Case { Vec3 target, forward; };
    for (const Case& c : {Case{{1, 0, 5}, {0, 0, 1}}, Case{{-3, 0, 1}, {-1, 0, 0}},
                          Case{{1, 4, 5}, normalize(Vec3{0, 4, 4})}}) {
        arrow.lookAt(c.target);
        expectNear(arrow.forward(), c.forward);
        EXPECT_NEAR(arrow.right().y, 0, 1e-4f);  // no roll: world up stays up
    }
    const Quat before = arrow.rotation();
    arrow.lookAt(arrow.position());
    EXPECT_EQ(arrow.rotation(), before);
}

TEST(TransformTurns, RotateLocalTurnsAboutTheObjectsOwnAxes) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& fan = s.createObject("Fan");
    fan.setEulerAngles({90, 0, 0});  // lying down: local z points world down
    expectNear(fan.forward(), {0, -1, 0});
    fan.rotateLocal({0, 0, 90});      // spinning about its own z keeps that axis
    expectNear(fan.forward(), {0, -1, 0});
    expectNear(fan.right(), {0, 0, 1});
}

// axisAngle's short cuts (a unit axis, a zero angle) give the quaternion of the plain
// formula bit for bit, signs of zero included: world transforms, and so every level's
// drive, must not move by a last bit.
TEST(QuatAxisAngle, EqualsThePlainFormulaBitForBit) {
    auto plain = [](const Vec3& axis, float degrees) {
        const Vec3 a = normalize(axis);
        const float h = degrees * (3.14159265358979323846f / 180.0f) * 0.5f;
        const float s = std::sin(h);
        return Quat{std::cos(h), a.x * s, a.y * s, a.z * s};
    };
    const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0, 3, 4}, {1, 1, 1}};
    const float angles[] = {0.0f, -0.0f, 90.0f, -37.5f, 1e-30f, 720.0f};
    for (const Vec3& axis : axes)
        for (float degrees : angles) {
            const Quat got = Quat::axisAngle(axis, degrees), want = plain(axis, degrees);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << axis.x << "," << axis.y << "," << axis.z << " " << degrees;
        }
}

// The game's own vehicles, placed from their templates on a long flat road, measured as a
// driver would: top speed, 0-50 km/h and the braking distance from 60 km/h, each within
// bounds that suit the vehicle; and the same throttle on grass against the road.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Runtime.h"
#include "platform/vehicle/Handling.h"
#include "platform/vehicle/VehicleController.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

constexpr float kStep = 0.02f;

struct Bounds {
    const char* vehicle;  ///< template
    float topMin, topMax;        ///< km/h
    float to50Min, to50Max;      ///< seconds from rest to `launch`
    float brakeMin, brakeMax;    ///< metres from `brakeFrom` to rest
    float launch = 50, brakeFrom = 60;  ///< km/h
};

// A city bus is governed near 80 km/h, a coach near 100, the army truck near 75; heavy
// vehicles take several seconds to 50 km/h and stop from 60 in about 20 to 35 m. The
// parking car is governed for the car park: 0-30 km/h and braking from 40.
constexpr Bounds kVehicles[] = {
    {"gameplay/vehicles/CityBus", 76, 81, 5, 14, 15, 32},
    {"gameplay/vehicles/Coach", 95, 101, 5, 15, 15, 32},
    {"gameplay/vehicles/ArmyTruck", 71, 76, 5, 16, 15, 35},
    {"parking/PlayerCar", 40, 48, 1.5, 5, 3.5, 9, 30, 40},
};

struct Track {
    explicit Track(const std::string& vehicle, const std::string& ground = "") : rt(testsupport::quietServices()) {
        // Ground in 100 m tiles: Bullet's wheel rays miss a single box kilometres long.
        std::string tiles;
        for (int i = 0; i < 30; ++i)
            tiles += R"({"name": "Tile)" + std::to_string(i) + R"(", "position": [0, -0.5, )" + std::to_string(i * 100 - 20) +
                     R"(], "components": [{"type": "BoxCollider", "size": [60, 1, 100]})" + ground + "]},";
        const std::string text = R"({"objects": [)" + tiles + R"(
          {"template": ")" + vehicle + R"(", "name": "V", "position": [0, 1.3, 0]}]})";
        std::string error;
        auto desc = rt.scenes().parseSceneText(text, "Track.json", error);
        if (!desc) ADD_FAILURE() << error;
        rt.setScene(*desc);
        vc = rt.find("V")->get<VehicleController>();
        run({}, 1.0f);  // settle on the springs
    }
    void run(VehicleInput in, float seconds) {
        vc->externalDriver = [in](VehicleController&) { return in; };
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) rt.step(kStep);
    }
    /// Seconds of full throttle from here to `kmh` (nullopt-like -1 when not within 60 s).
    float timeTo(float kmh) {
        vc->externalDriver = [](VehicleController&) { return VehicleInput{1, 0, 0}; };
        for (int i = 1; i <= 3000; ++i) {
            rt.step(kStep);
            if (vc->forwardSpeed() >= kmh * kKmh) return static_cast<float>(i) * kStep;
        }
        return -1;
    }
    float kmh() const { return vc->forwardSpeed() / kKmh; }
    Runtime rt;
    VehicleController* vc = nullptr;
};

}  // namespace

TEST(HandlingTable, TopSpeedAccelerationAndBrakingPerVehicle) {
    for (const Bounds& b : kVehicles) {
        SCOPED_TRACE(b.vehicle);
        Track t(b.vehicle);
        const float to50 = t.timeTo(b.launch);
        t.run({1, 0, 0}, 45);
        const float top = t.kmh();

        Track s(b.vehicle);
        ASSERT_GT(s.timeTo(b.brakeFrom), 0);
        const Vec3 from = s.vc->object().position();
        s.run({0, 1, 0}, 8);
        const float brake = distance(s.vc->object().position(), from);
        std::printf("%-30s top %5.1f km/h  0-%.0f %5.1f s  %.0f-0 %5.1f m\n", b.vehicle, top, b.launch, to50,
                    b.brakeFrom, brake);

        EXPECT_GE(top, b.topMin);
        EXPECT_LE(top, b.topMax);
        EXPECT_GE(to50, b.to50Min);
        EXPECT_LE(to50, b.to50Max);
        EXPECT_GE(brake, b.brakeMin);
        EXPECT_LE(brake, b.brakeMax);
        EXPECT_LT(std::fabs(s.vc->forwardSpeed()), 0.2f);  // and it stays stopped
    }
}

TEST(HandlingTable, GrassIsSlowerThanRoadForTheSameThrottle) {
    const std::string grass = R"(, {"type": "Surface", "grip": 0.6, "rollingResistance": 0.08, "size": [60, 1, 100]})";
    Track road("gameplay/vehicles/CityBus"), field("gameplay/vehicles/CityBus", grass);
    road.run({0.6f, 0, 0}, 20);
    field.run({0.6f, 0, 0}, 20);
    EXPECT_LT(field.kmh(), road.kmh() - 10) << "road " << road.kmh() << " grass " << field.kmh();
    // Let go: grass stops the bus sooner than the road.
    road.run({}, 6);
    field.run({}, 6);
    EXPECT_LT(field.kmh(), road.kmh() * 0.5f);
}

TEST(HandlingTable, TheGearboxShiftsUpThroughItsGearsAndBackDown) {
    Track t("gameplay/vehicles/CityBus");
    EXPECT_EQ(t.vc->gear(), 0);  // standing, no throttle: neutral
    int highest = 0, last = 0;
    bool onlyUp = true;
    t.vc->externalDriver = [](VehicleController&) { return VehicleInput{1, 0, 0}; };
    for (int i = 0; i < 2000; ++i) {
        t.rt.step(kStep);
        onlyUp = onlyUp && t.vc->gear() >= last;
        last = t.vc->gear();
        highest = std::max(highest, last);
        EXPECT_LE(t.vc->rpm(), 2450.0f);
    }
    EXPECT_TRUE(onlyUp);
    EXPECT_GE(highest, 4);  // the governor holds it in fourth or fifth
    t.run({0, 1, 0}, 8);
    t.run({}, 0.5f);
    EXPECT_EQ(t.vc->gear(), 0);
    t.run({-1, 0, 0}, 3);
    EXPECT_EQ(t.vc->gear(), -1);
    EXPECT_LT(t.kmh(), -3);
    EXPECT_GT(t.kmh(), -16);  // reverse is slow
}

// Keys steer through the ramp: full lock after steerInSeconds, back to the centre after
// steerOutSeconds, and less lock is left at speed.
TEST(HandlingTable, KeyboardSteeringEasesInAndOutWithLessLockAtSpeed) {
    Track t("gameplay/vehicles/CityBus");
    const Handling& h = *t.vc->handling();
    t.vc->externalDriver = nullptr;
    auto stepsUntil = [&](auto done) {
        for (int i = 1; i <= 200; ++i) {
            t.rt.step(kStep);
            if (done()) return static_cast<float>(i) * kStep;
        }
        return -1.0f;
    };
    t.rt.input().queueKey(Key::Right, true);
    const float in = stepsUntil([&] { return t.vc->steering() >= 1.0f; });
    EXPECT_NEAR(in, h.steerInSeconds, 0.05f);
    t.rt.input().queueKey(Key::Right, false);
    const float out = stepsUntil([&] { return t.vc->steering() == 0.0f; });
    EXPECT_NEAR(out, h.steerOutSeconds, 0.05f);

    struct Case { float kmh, lock; };
    const float rest = t.vc->maxSteerAngle;
    const Case cases[] = {{0, rest}, {35, (rest + h.steerLockAtSpeed) / 2}, {70, h.steerLockAtSpeed}, {110, h.steerLockAtSpeed}};
    for (const Case& c : cases) EXPECT_NEAR(steerLock(h, rest, c.kmh * kKmh), c.lock, 0.01f) << c.kmh << " km/h";
}

TEST(HandlingModel, RampSteerTable) {
    Handling h;
    h.steerInSeconds = 0.5f;
    h.steerOutSeconds = 0.25f;
    struct Case { float from, to, dt, expected; };
    const Case cases[] = {
        {0, 1, 0.1f, 0.2f},      // towards lock at 1/0.5 a second
        {0.5f, 0, 0.1f, 0.1f},   // back to the centre at 1/0.25
        {0.2f, -1, 0.1f, 0.0f},  // a reversal stops at the centre first
        {-0.5f, -0.5f, 0.1f, -0.5f},
        {0.9f, 1, 0.1f, 1.0f},   // never past the target
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rampSteer(h, c.from, c.to, c.dt), c.expected, 1e-5f) << c.from << " -> " << c.to;
}

TEST(HandlingModel, TorqueCurveAndGovernor) {
    Handling h;
    h.torqueRpm = {1000, 2000};
    h.torqueNm = {500, 1000};
    EXPECT_FLOAT_EQ(engineTorque(h, 500), 500);    // below the curve: its first point
    EXPECT_FLOAT_EQ(engineTorque(h, 1500), 750);
    EXPECT_FLOAT_EQ(engineTorque(h, 2100), 0);     // past the rev limit
    h.topSpeed = 36;                                // 10 m/s
    h.wheelRadius = 1;
    h.gearRatios = {1};
    h.finalDrive = 1;
    EXPECT_GT(driveForce(h, 0, 1, 5), 0);
    EXPECT_FLOAT_EQ(driveForce(h, 0, 1, 10), 0);
    EXPECT_LT(driveForce(h, 0, -1, 0), 0);          // reverse pushes backwards
}

#pragma once
// A headless game over the small parking fixture (fixtures/parking): one Controller_Script
// wired to three floor sets, the environment, eleven spawns and level roots, the car with
// its PlayerSecondmode, obstacles of each tag, a goal and a DOPArking step. "ParkingScene"
// there is the fixture, so replay and next really reload it; the menus are empty scenes.
#include <optional>
#include <string>

#include "frontend/FrontendWorld.h"
#include "parking/Controller_Script.h"
#include "parking/PlayerSecondmode.h"
#include "platform/SceneObject.h"
#include "state/PrefKeys.h"

namespace parkingtest {

class ParkingWorld : public fetest::FrontendWorld {
public:
    ParkingWorld() : FrontendWorld(HAULWAY_TEST_FIXTURES "/parking/assets") {}

    /// Stores the level (and "Sound" when given), loads "ParkingScene" and runs two
    /// frames: the set-up, then the start of the car it switched on.
    void load(int level, std::optional<int> sound = 1) {
        if (sound) prefs().setInt(hw::keys::Sound, *sound);
        prefs().setInt(hw::keys::ModetwoCurrentLevels, level);
        rt().loadScene("ParkingScene");
        rt().applyPendingSceneChange();
        rt().step(kFrame);
        rt().step(kFrame);
    }
    hw::Controller_Script& ctl() { return *object("Controller").get<hw::Controller_Script>(); }
    hw::PlayerSecondmode& car() { return *object("Car").get<hw::PlayerSecondmode>(); }
    /// Delivers a collision of the car with the object at `path`.
    void touch(const std::string& path) {
        rt().deliverContact(hw::ContactKind::Collide, object("Car"), object(path));
    }
    void enter(const std::string& trigger, const std::string& who = "Car") {
        rt().deliverContact(hw::ContactKind::Enter, object(who), object(trigger));
    }
    /// Runs frames until the game clock reads `since` + `seconds`, or for a minute of
    /// frames when the clock stands still (a frozen game).
    void until(double since, double seconds) {
        for (int i = 0; i < 6000 && rt().time() < since + seconds - 1e-9; ++i) rt().step(kFrame);
    }
    std::string touchesLeft() { return text("Canvas/Touches"); }
    std::string text(const std::string& path);

    static constexpr float kFrame = 0.01f;
};

}  // namespace parkingtest

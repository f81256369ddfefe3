// The vehicle's four views: the settings' "cameraView" picks the one a level starts in,
// and the C key steps through them as the view button does.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "scenarios/ScenarioGame.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

const char* kViews[] = {"ChaseCamera", "HighCamera", "BonnetCamera", "KerbCamera"};

struct Bus {
    explicit Bus(int storedView) : rt(testsupport::quietServices()) {
        PlayerSettings settings = rt.playerSettings();
        settings.cameraView = storedView;
        rt.applySettings(settings);
        std::string error;
        auto desc = rt.scenes().parseSceneText(
            R"({"objects": [{"template": "gameplay/vehicles/CityBus", "name": "V", "position": [0, 1.3, 0]}]})", "Views.json", error);
        if (!desc) ADD_FAILURE() << error;
        rt.setScene(*desc);
        rt.step(0.02f);
    }
    /// The index of the one active view, -1 when none or several are.
    int view() const {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (rt.scene().findByPath(std::string("V/") + kViews[i])->activeInHierarchy()) found = found < 0 ? i : -2;
        return found < 0 ? -1 : found;
    }
    Runtime rt;
};

}  // namespace

TEST(CameraViewKeys, StartsInTheStoredViewAndCKeyCyclesAllFour) {
    struct Case { int stored, view; };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 0}};  // the settings clamp it
    for (const Case& c : cases) {
        Bus bus(c.stored);
        EXPECT_EQ(bus.view(), c.view) << "stored " << c.stored;
    }
    Bus bus(2);
    const int expected[] = {3, 0, 1, 2, 3};
    for (int e : expected) {
        bus.rt.input().queueKey(Key::C, true);
        bus.rt.step(0.02f);
        bus.rt.input().queueKey(Key::C, false);
        bus.rt.step(0.02f);
        EXPECT_EQ(bus.view(), e);
    }
}

// In a level the HUD's view button steps the views of the vehicle being driven only.
TEST(CameraViewKeys, TheHudViewButtonStepsTheDrivenVehiclesViews) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 3");
    g.loadLevel(3);  // the army truck, BUS2
    g.line("call GameManager offSprite");
    g.line("advance 0.1");
    g.line("press /Hud/ViewButton");
    g.line("expect active /Vehicles/BUS2/HighCamera == true");
    g.line("press /Hud/ViewButton");
    g.line("expect active /Vehicles/BUS2/BonnetCamera == true");
    g.line("expect active /Vehicles/BUS2/ChaseCamera == false");
    g.line("expect self /Vehicles/BUS/ChaseCamera == true");  // the others keep their main view
}

// The parking car has its views too: chase, high, bonnet and the reversing camera.
TEST(CameraViewKeys, ParkingViewsCycleFromTheHudButtonAndTheKey) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpensmodetwo 1");
    g.line("set prefs ModetwoCurrentLevels 1");
    g.line("set prefs mode 2");
    g.line("load ParkingScene");
    g.line("advance 0.2");
    g.line("expect active /Cameras/ChaseCamera == true");
    g.line("press /Hud/ViewButton");
    g.line("expect active /Cameras/HighCamera == true");
    g.line("expect active /Cameras/ChaseCamera == false");
    for (const char* next : {"/Cars/PlayerCar/BonnetCamera", "/Cars/PlayerCar/RearCamera", "/Cameras/ChaseCamera"}) {
        g.line("key tap C");
        g.line("frames 2");
        g.line(std::string("expect active ") + next + " == true");
    }
}

// The view button: main view -> cam1 -> cam2 -> cam3 -> main view, one active at a time.
#include "world/ChangeCam.h"
#include "WorldTestSupport.h"

using namespace hw;

namespace {

class ChangeCamTest : public worldtest::WorldScene {
protected:
    SceneObject& rig = scene.createObject("Views");
    SceneObject& main = scene.createObject("Main", &rig);
    SceneObject& c1 = scene.createObject("Cam1", &rig);
    SceneObject& c2 = scene.createObject("Cam2", &rig);
    SceneObject& c3 = scene.createObject("Cam3");
    ChangeCam& button = scene.createObject("ViewButton").add<ChangeCam>();

    void SetUp() override {
        button.cam1 = &c1;
        button.cam2 = &c2;
        button.cam3 = &c3;
        button.mainCam = &main;
        c1.setActive(false);
        c2.setActive(false);
        c3.setActive(false);
        scene.activateAll();
    }
    /// Which views are active, "M123" order, '-' for inactive.
    std::string views() const {
        std::string s;
        s += main.activeSelf() ? 'M' : '-';
        s += c1.activeSelf() ? '1' : '-';
        s += c2.activeSelf() ? '2' : '-';
        s += c3.activeSelf() ? '3' : '-';
        return s;
    }
};

}  // namespace

TEST_F(ChangeCamTest, FourPressesFromTheMainViewComeBackToIt) {
    const char* expected[] = {"-1--", "--2-", "---3", "M---", "-1--"};
    for (const char* e : expected) {
        rt.callOperation(button, "CameraChanging");
        EXPECT_EQ(views(), e);
    }
}

TEST_F(ChangeCamTest, TestsInOrderAndCountsOnlyViewsActiveWithTheirParents) {
    // Two active at once (an authoring slip): the earlier test wins.
    c2.setActive(true);
    button.CameraChanging();
    EXPECT_EQ(views(), "-1--");

    // main and cam1 sit under an inactive rig: cam3 is the one active view.
    c3.setActive(true);
    rig.setActive(false);
    button.CameraChanging();
    EXPECT_EQ(views(), "M---");

    // None active in the hierarchy: nothing changes.
    c3.setActive(false);
    button.CameraChanging();
    EXPECT_EQ(views(), "M---");
}

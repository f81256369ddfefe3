// The game's own front-end scenes walked with the console from a fresh data folder: boot,
// splash and consent, main menu and its dialogs, mode one, the level screen, level 1 and
// the load of the level scene; and the layout of every screen at 1280x720.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "state/ConsoleStatics.h"
#include "state/SharedState.h"

namespace {

constexpr const char* kAssets = HAULWAY_ASSETS_DIR;

// One game on the shipped assets with its own runtime and console. Members are destroyed in
// reverse order, so the console goes before the runtime it was built on. The log named early is
// initialised before the constructor body runs, so it is ready when the settings loader takes it.
struct Game {
    Game() {
        // The statics outlive a Game, so values such as LevelSelection.LevelNo could otherwise
        // carry over from an earlier test.
        hw::state::resetStatics();
        hw::RuntimeServices s;
        s.echoLog = false;
        s.settings = hw::Settings::load(std::string(kAssets) + "/settings.json", early);
        s.scenes = std::make_unique<hw::SceneLibrary>(kAssets);  // prefs: fresh, in memory
        rt = std::make_unique<hw::Runtime>(std::move(s));
        console = std::make_unique<hw::Console>(*rt, hw::state::consoleStatics());
    }
    // Runs script lines; every line must run and every expectation hold.
    void run(const std::string& lines) {
        // A failed script is reported with its error text but does not end the test, so later
        // blocks still run from wherever the game then stands.
        std::istringstream in(lines);
        std::ostringstream out, err;
        EXPECT_EQ(hw::runScript(*console, in, "road.hws", out, err), 0) << err.str();
    }
    bool hasScene(const std::string& name) const {
        auto names = rt->scenes().sceneNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    hw::Log early{false};
    std::unique_ptr<hw::Runtime> rt;
    std::unique_ptr<hw::Console> console;
};

constexpr const char* kToMenu = R"(
load Boot
advance 1.9
expect scene == Boot
advance 0.2
expect scene == splash
frames 1
expect active /Canvas/PermissionPanel == true
expect prefs Sound == 1
mark
press /Canvas/PermissionPanel/Privacy
expect active /Canvas/PermissionPanel == true
press /Canvas/PermissionPanel/Accept
expect prefs permission == 1
expect active /Canvas/PermissionPanel == false
expect ads == banner top-left; rect-banner bottom-left
advance 5.9
expect scene == splash
advance 0.2
expect scene == Mainmenu
frames 1
)";

}  // namespace

TEST(MainRoad, FromAFirstLaunchThroughConsentAndTheMenusToLevelOne) {
    Game g;
    g.run(kToMenu);
    // The whole list is compared, so the privacy press in kToMenu must be the sole page opened up
    // to here.
    EXPECT_EQ(g.rt->os().openedUrls(), std::vector<std::string>{g.rt->settings().get("privacyPage")});
    // One frame after a press is enough to change the scene, as the change applies at the end of a
    // frame; with frames 2 the new scene has also run a frame of its own. With LevelOpens at 1,
    // Level1 is unlocked and Level2 is not. The page buttons swap whole pages, so Level1 is
    // inactive while Page2 shows.
    g.run(R"(
# music off and on again in the settings dialog
press /Canvas/Settings
expect active /Canvas/SettingsDialog == true
press /Canvas/SettingsDialog/MusicOff
expect volume == 0
expect prefs Sound == 0
expect active /Canvas/SettingsDialog/MusicOn == true
press /Canvas/SettingsDialog/MusicOn
expect volume == 1
expect prefs Sound == 1
press /Canvas/SettingsDialog/Close
expect active /Canvas/SettingsDialog == false
# the back key asks before leaving; no stays
key tap Escape
frames 1
expect active /Canvas/ExitDialog == true
press /Canvas/ExitDialog/No
expect active /Canvas/ExitDialog == false
# to the mode screen and back, then on to mode one
mark
press /Canvas/Play
frames 1
expect ads == interstitial
expect scene == ModeScene
press /Canvas/Back
frames 2
expect scene == Mainmenu
press /Canvas/Play
frames 2
press /Canvas/ModeOne
frames 2
expect scene == LevelSelection
expect prefs mode == 1
expect prefs LevelOpens == 1
expect active /Canvas/ModeOne == true
expect active /Canvas/ModeTwo == false
expect active /Canvas/ModeOne/Page1/Level1/Lock == false
expect active /Canvas/ModeOne/Page1/Level2/Lock == true
expect active /Canvas/MoreGames/Links == true
# the second page and back
press /Canvas/Next
frames 1
expect active /Canvas/ModeOne/Page2/Level6 == true
expect active /Canvas/ModeOne/Page1/Level1 == false
press /Canvas/Previous
frames 1
expect active /Canvas/ModeOne/Page1/Level1 == true
# back to the mode screen and in again
press /Canvas/Back
frames 2
expect scene == ModeScene
press /Canvas/ModeOne
frames 2
expect scene == LevelSelection
)");
    // A locked level cannot be touched: its lock takes the tap.
    hw::UiPointer finger;
    EXPECT_FALSE(finger.tap(g.rt->scene(), *g.rt->scene().findByPath("Canvas/ModeOne/Page1/Level2")));
    // The refused tap must have no side effect: the loading panel stays closed until Level1 is
    // tapped.
    EXPECT_FALSE(g.rt->scene().findByPath("Canvas/Loading")->activeSelf());
    EXPECT_TRUE(finger.tap(g.rt->scene(), *g.rt->scene().findByPath("Canvas/ModeOne/Page1/Level1")));
    // The tap on Level1 stores the number both as a static and as a preference and opens the
    // loading panel. The second that follows covers the bar's 0.1 s wait and the load, whether it
    // succeeds or is refused.
    g.run(R"(
expect static LevelSelection.LevelNo == 1
expect prefs CurrentLevels == 1
expect active /Canvas/Loading == true
advance 1
)");
    if (g.hasScene("GamePlay")) {
        EXPECT_EQ(g.rt->sceneName(), "GamePlay");
    } else {
        // Until the transport scene exists its load is refused in one line; the screen stays.
        EXPECT_TRUE(g.rt->log().contains("scene GamePlay not loaded")) << "no load of GamePlay was asked for";
        EXPECT_EQ(g.rt->sceneName(), "LevelSelection");
    }
}

TEST(MainRoad, AModeTwoLevelOpensTheParkingSceneOrSaysItIsNotThere) {
    Game g;
    g.run(std::string(kToMenu) + R"(
press /Canvas/Play
frames 2
press /Canvas/ModeTwo
frames 2
expect active /Canvas/ModeTwo == true
expect prefs LevelOpensmodetwo == 1
# the page buttons turn mode two's pages as well
press /Canvas/Next
frames 1
expect active /Canvas/ModeTwo/Page2/Level10 == true
expect active /Canvas/ModeTwo/Page1 == false
press /Canvas/Previous
frames 1
press /Canvas/ModeTwo/Page1/Level1
mark
advance 1
)");
    if (g.hasScene("ParkingScene")) {
        EXPECT_EQ(g.rt->sceneName(), "ParkingScene");
        return;
    }
    std::size_t said = 0;
    // Each comparison adds 0 or 1, so said counts the lines about the refused load. None would
    // mean the load was never asked for, and two that it was tried again.
    for (const auto& l : g.rt->log().lines()) said += l.find("scene ParkingScene not loaded") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(g.rt->sceneName(), "LevelSelection");
    // The scene name alone cannot tell whether the level screen was loaded afresh, as the panel
    // does some time after a failed load. A fresh screen has the panel closed, so an open one
    // shows that this has not happened yet.
    EXPECT_TRUE(g.rt->scene().findByPath("Canvas/Loading")->activeInHierarchy());
}

// Every link button of the shipped screens, tapped as a player would, opens its page;
// the carousel icons are shown first as their carousel would show them.
TEST(MainRoad, LinkButtonsOfEveryScreenOpenTheirPages) {
    Game probe;
    const hw::Settings& s = probe.rt->settings();
    const std::string details = s.get("storeAddress") + "/store/apps/details?id=";
    // The referrer is a query string placed inside another, so it is percent-encoded: %3D stands
    // for =, %26 for &, and %2520 is a space encoded twice (%20, then its % as %25). r3 and r4
    // differ by one trailing space, which matters because addresses are compared exactly.
    const std::string r1 = "&referrer=utm_source%3Dmain%2520menu";
    // r2 has the network's name written out, so the test stops here if the shipped name changes.
    ASSERT_EQ(s.get("adNetworkShortName"), "Haulway");
    const std::string r2 = r1 + "%26utm_medium%3Dcpc%26anid%3Dhaulway";  // the network's name in lower case
    const std::string r3 = "&referrer=utm_source%3DZembrio%2520main%2520menu%2520";
    const std::string r4 = "&referrer=utm_source%3DZembrio%2520main%2520menu";
    const std::string a = details + s.get("promotedA") + r1, b = details + s.get("promotedB") + r2,
                      c = details + s.get("promotedC") + r3, d = details + s.get("promotedD") + r4,
                      e = details + s.get("promotedE") + r3;
    struct Link {
        const char* scene;
        const char* button;
        std::string url;
    };
    // Object names do not settle the address: ArmyTruck leads to promotedD on Mainmenu but to
    // promotedB on ModeScene, and CarParking carries a referrer on Mainmenu and none on ModeScene.
    const std::vector<Link> links{
        {"Mainmenu", "Canvas/Rate", details + s.get("packageId")},
        {"Mainmenu", "Canvas/Privacy", s.get("privacyPage")},
        {"Mainmenu", "Canvas/More", ""},
        {"Mainmenu", "Canvas/Featured/MiniBus", a},
        {"Mainmenu", "Canvas/Featured/Truck", b},
        {"Mainmenu", "Canvas/Featured/CarParking", c},
        {"Mainmenu", "Canvas/Featured/ArmyTruck", d},
        {"ModeScene", "Canvas/Featured/Bus", a},
        {"ModeScene", "Canvas/Featured/ArmyTruck", b},
        {"ModeScene", "Canvas/Featured/CarParking", details + s.get("promotedC")},
        {"ModeScene", "Canvas/MoreGames/MiniBus", a},
        {"ModeScene", "Canvas/MoreGames/Truck", b},
        {"ModeScene", "Canvas/MoreGames/CarParking", details + s.get("promotedC")},
        {"LevelSelection", "Canvas/MoreGames/Links/MiniBus", a},
        {"LevelSelection", "Canvas/MoreGames/Links/Truck", b},
        {"LevelSelection", "Canvas/MoreGames/Links/Car", c},
        {"LevelSelection", "Canvas/MoreGames/Links/Army", d},
        {"LevelSelection", "Canvas/MoreGames/Links/CityBus", e},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(std::string(l.scene) + " " + l.button);
        // With a new game per link the list of opened pages starts empty, so comparing it whole
        // also catches a button that opens two.
        Game g;
        g.rt->loadScene(l.scene);
        g.rt->applyPendingSceneChange();
        ASSERT_EQ(g.rt->sceneName(), l.scene);
        g.rt->step(0.01f);
        hw::SceneObject* button = g.rt->scene().findByPath(l.button);
        ASSERT_NE(button, nullptr);
        button->setActive(true);
        hw::UiPointer finger;
        // The tap goes through the pointer, as on a locked level, so a covered button fails here
        // even if its operation works.
        EXPECT_TRUE(finger.tap(g.rt->scene(), *button));
        EXPECT_EQ(g.rt->os().openedUrls(), std::vector<std::string>{l.url});
    }
}

TEST(MainRoad, ExitDialogYesQuitsTheGame) {
    Game g;
    g.run(R"(
load Mainmenu
frames 1
press /Canvas/Exit
expect active /Canvas/ExitDialog == true
press /Canvas/ExitDialog/Yes
)");
    EXPECT_TRUE(g.rt->os().quitRequested());
}

// Every button a player can reach on each screen, as it first shows, lies wholly on the
// 1280x720 canvas and apart from every other such button.
TEST(MainRoad, ButtonsOfEveryScreenAreOnScreenAndApart) {
    struct Screen {
        const char* scene;
        std::vector<std::pair<std::string, int>> prefs;
        const char* open;  // a dialog or panel to open first, or null
    };
    // The settings dialog appears with Sound 1 and with Sound 0 because MusicOff shows for one and
    // MusicOn for the other, so the places of both are checked.
    const std::vector<Screen> screens{
        {"splash", {}, nullptr},
        {"Mainmenu", {{"Sound", 1}}, nullptr},
        {"Mainmenu", {{"Sound", 1}}, "Canvas/SettingsDialog"},
        {"Mainmenu", {{"Sound", 0}}, "Canvas/SettingsDialog"},
        {"Mainmenu", {}, "Canvas/ExitDialog"},
        {"ModeScene", {}, nullptr},
        {"LevelSelection", {{"mode", 1}, {"LevelOpens", 11}}, nullptr},
        {"LevelSelection", {{"mode", 2}}, nullptr},
        {"LevelSelection", {{"mode", 1}}, "Canvas/Loading"},
    };
    for (const Screen& sc : screens) {
        SCOPED_TRACE(std::string(sc.scene) + (sc.open ? std::string(" with ") + sc.open : ""));
        Game g;
        // Preferences go in before the load because the main menu, for one, reads Sound as it
        // becomes active.
        for (const auto& [key, value] : sc.prefs) g.rt->prefs().setInt(key, value);
        g.rt->loadScene(sc.scene);
        g.rt->applyPendingSceneChange();
        ASSERT_EQ(g.rt->sceneName(), sc.scene);
        g.rt->step(0.01f);
        if (sc.open) g.rt->scene().findByPath(sc.open)->setActive(true);
        std::vector<hw::UiElement> reachable;
        for (const hw::UiElement& e : hw::layoutUi(g.rt->scene())) {
            auto* b = e.object->get<hw::Button>();
            if (!b || !b->usable()) continue;
            // Reachable: a tap at its centre reaches it (not covered by a dialog or a lock).
            if (hw::hitTest(g.rt->scene(), e.rect.centerX(), e.rect.centerY()) != b) continue;
            reachable.push_back(e);
        }
        // The loading panel covers the whole screen: nothing under it can be pressed.
        EXPECT_EQ(reachable.empty(), sc.open && std::string_view(sc.open) == "Canvas/Loading");
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            const hw::ScreenRect& r = reachable[i].rect;
            const std::string name = reachable[i].object->path();
            // Touching the edge is allowed: on a width of 1280, x 1180 with w 100 ends at 1280 and
            // passes, while x 1181 fails.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= hw::kReferenceWidth && r.y + r.h <= hw::kReferenceHeight)
                << name << " leaves the screen";
            for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                const hw::ScreenRect& q = reachable[j].rect;
                // Two rectangles are apart when one lies wholly left, right, above or below the
                // other. Shared edges count as apart: with r.x 100 and r.w 50, q.x 150 passes,
                // while q.x 149 passes only if they are apart vertically.
                const bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
                EXPECT_TRUE(apart) << name << " overlaps " << reachable[j].object->path();
            }
        }
    }
}

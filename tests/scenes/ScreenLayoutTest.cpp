// Every screen and level dialog of the game, reached as a player reaches it and with the
// advertisements that are up there, laid out at 800x600, 1280x720, 1920x1080 and
// 1280x1024: every button a tap can reach is on screen, keeps its shape, lies clear of
// the advertisement banners, and the arrow keys can bring the focus to it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/render/AdPlaceholders.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuFocus.h"
#include "state/ConsoleStatics.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Brings the game to each of its screens and checks where the buttons end up in several window
// shapes. screens() returns named recipes, and the test plays each one on a new runtime with reset
// statics, so no recipe depends on another. Buttons are then laid out once on the default canvas
// as a reference and once for each size, and matched by identity. The size is passed to the layout
// calls, so a screen is reached only once for all four. Recipes ask for the advertisement banners
// themselves, because the overlap check sees only banners that are up.
constexpr float kFrame = 1.0f / 60.0f;
// Window shapes of 4:3, 16:9 twice and 5:4. A size added here is checked on every screen.
const CanvasSize kSizes[] = {canvasFor(800, 600), canvasFor(1280, 720), canvasFor(1920, 1080), canvasFor(1280, 1024)};

// Touching edges do not overlap: a button ending at x = 100 is clear of an ad starting there. An
// empty rectangle overlaps nothing.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return !(a.empty() || b.empty()) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `reach` may fail fatally; the test looks for that once it returns.
struct Screen {
    std::string name;
    std::function<void(Runtime&, Console&)> reach;  // from a fresh runtime
};

// A failed command ends only this helper, and the recipe goes on; the test stops afterwards
// through HasFatalFailure.
void run(Console& c, const std::string& line) {
    ConsoleResult r = c.run(line);
    ASSERT_TRUE(r.ok()) << line << ": " << r.message;
}

// Steps in equal 1/60 s frames, as in play, rather than in one long step.
void advance(Runtime& rt, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.step(kFrame);
}

// The front end after the consent was given: the top-left banner it asked for stays up.
void toMenu(Runtime& rt, Console& c) {
    rt.prefs().setInt(keys::Sound, 1);
    rt.ads().showBanner(AdCorner::TopLeft);
    run(c, "load Mainmenu");
    advance(rt, 0.2f);
}

// Stops in the level's intro, with both banners up; startDriving() takes it on from there.
void toLevel(Runtime& rt, Console& c, int level) {
    toMenu(rt, c);
    // The chosen level is held in a static and in the prefs; both are set to the same number
    // before the load.
    state::LevelSelection::LevelNo = level;
    rt.prefs().setInt(keys::CurrentLevels, level);
    rt.ads().showRectBanner(AdCorner::BottomLeft);  // as choosing the level asks
    run(c, "load GamePlay");
    advance(rt, 1.6f);
}

// Needs a level already loaded by toLevel(), since it calls the buttons object of that scene.
void startDriving(Runtime& rt, Console& c) {
    run(c, "call @uiButtons offSprite");
    advance(rt, 0.5f);
    (void)rt;
}

std::vector<Screen> screens() {
    std::vector<Screen> out;
    // The only recipe that does not pass through toMenu(), so no banner has been asked for here.
    out.push_back({"consent", [](Runtime& rt, Console& c) {
                       run(c, "load splash");
                       advance(rt, 0.2f);
                   }});
    out.push_back({"main menu", [](Runtime& rt, Console& c) { toMenu(rt, c); }});
    out.push_back({"settings dialog", [](Runtime& rt, Console& c) {
                       toMenu(rt, c);
                       run(c, "press Canvas/Settings");
                       advance(rt, 0.2f);
                   }});
    // The number is captured by value, because the recipes run long after this loop has ended; the
    // loops below do the same.
    for (int page = 1; page < 4; ++page)
        out.push_back({"settings page " + std::to_string(page), [page](Runtime& rt, Console& c) {
                           toMenu(rt, c);
                           run(c, "press Canvas/Settings");
                           run(c, "call Canvas/SettingsDialog showPage " + std::to_string(page));
                           advance(rt, 0.2f);
                       }});
    out.push_back({"exit dialog", [](Runtime& rt, Console& c) {
                       toMenu(rt, c);
                       run(c, "press Canvas/Exit");
                       advance(rt, 0.2f);
                   }});
    out.push_back({"mode screen", [](Runtime& rt, Console& c) {
                       toMenu(rt, c);
                       run(c, "load ModeScene");
                       advance(rt, 0.2f);
                   }});
    for (int mode : {1, 2})
        out.push_back({"level screen, mode " + std::to_string(mode), [mode](Runtime& rt, Console& c) {
                           toMenu(rt, c);
                           rt.prefs().setInt(keys::mode, mode);
                           rt.prefs().setInt(keys::LevelOpens, 11);
                           run(c, "load LevelSelection");
                           advance(rt, 0.2f);
                       }});
    // Two entries for each level, since the intro and the drive offer different buttons.
    for (int level = 1; level <= 10; ++level) {
        out.push_back({"level " + std::to_string(level) + " intro", [level](Runtime& rt, Console& c) { toLevel(rt, c, level); }});
        out.push_back({"level " + std::to_string(level) + " driving", [level](Runtime& rt, Console& c) {
                           toLevel(rt, c, level);
                           startDriving(rt, c);
                       }});
    }
    out.push_back({"pause dialog", [](Runtime& rt, Console& c) {
                       toLevel(rt, c, 1);
                       startDriving(rt, c);
                       run(c, "call @uiButtons pause");
                       advance(rt, 1.5f);
                   }});
    // Switches the button on directly instead of driving to a stop, and steps no frame after it,
    // so nothing has a chance to hide it again.
    out.push_back({"door buttons", [](Runtime& rt, Console& c) {
                       toLevel(rt, c, 2);
                       startDriving(rt, c);
                       run(c, "set active Hud/DoorOpenButton true");
                   }});
    out.push_back({"win dialog", [](Runtime& rt, Console& c) {
                       toLevel(rt, c, 1);
                       startDriving(rt, c);
                       SceneObject* player = rt.findWithTag("Player");
                       ASSERT_NE(player, nullptr);
                       // Several objects can carry the tag, so only one active in the loaded level
                       // is taken.
                       SceneObject* win = nullptr;
                       for (SceneObject* o : rt.scene().findAllWithTag("win"))
                           if (o->activeInHierarchy()) win = o;
                       ASSERT_NE(win, nullptr);
                       // The finish is reported to the player as a contact, which gives the dialog
                       // without a drive.
                       rt.deliverContact(ContactKind::Enter, *player, *win);
                       // The buttons are read after these eight seconds; if the dialog came up
                       // later than that, this wait would have to grow.
                       advance(rt, 8);
                   }});
    out.push_back({"failure dialog", [](Runtime& rt, Console& c) {
                       // The level chosen here needs an active object tagged "traffic", or the
                       // assertion below stops the test.
                       toLevel(rt, c, 4);
                       startDriving(rt, c);
                       SceneObject* player = rt.findWithTag("Player");
                       ASSERT_NE(player, nullptr);
                       SceneObject* traffic = nullptr;
                       for (SceneObject* o : rt.scene().findAllWithTag("traffic"))
                           if (o->activeInHierarchy()) traffic = o;
                       ASSERT_NE(traffic, nullptr);
                       // A solid hit, unlike the trigger entry used for the finish.
                       rt.deliverContact(ContactKind::Collide, *player, *traffic);
                       advance(rt, 2);
                   }});
    // Goes through the menu first, so the parking screens have to clear the top-left banner as
    // well as the bottom-left one.
    auto toParking = [](Runtime& rt, Console& c) {
        toMenu(rt, c);
        rt.prefs().setInt(keys::mode, 2);
        rt.prefs().setInt(keys::ModetwoCurrentLevels, 1);
        rt.prefs().setInt(keys::LevelOpensmodetwo, 1);
        rt.ads().showRectBanner(AdCorner::BottomLeft);
        run(c, "load ParkingScene");
        advance(rt, 1);
    };
    out.push_back({"parking driving", toParking});
    for (const char* op : {"pausebtn", "Setting", "CompleteMethod", "FailMethod"})
        out.push_back({std::string("parking ") + op, [toParking, op](Runtime& rt, Console& c) {
                           // Each entry holds its own copy of toParking, so the recipes still work
                           // after this function returns.
                           toParking(rt, c);
                           // Calls the controller's operation directly, so pausing, winning and
                           // failing need no driving.
                           run(c, std::string("call @Controller_Script ") + op);
                           advance(rt, 3);
                       }});
    // The classic road's title card ("Loading") has nothing to press.
    for (const char* scene : {"Menu", "Truck Selection", "TruckYard", "JeepYard", "VanYard"})
        out.push_back({std::string("classic ") + scene, [scene](Runtime& rt, Console& c) {
                           toMenu(rt, c);
                           rt.loadScene(scene);
                           rt.applyPendingSceneChange();
                           // The name is checked so that a scene that failed to load is not
                           // measured as the one before it.
                           ASSERT_EQ(rt.sceneName(), scene);
                           advance(rt, 1);
                       }});
    return out;
}

// Every target can be reached from every other with the four arrow keys.
std::set<std::size_t> reachedByArrows(const std::vector<FocusTarget>& targets, std::size_t from) {
    // The start is in the set from the beginning, so a result as large as the list of targets
    // means all of them were reached.
    std::set<std::size_t> seen{from};
    std::vector<std::size_t> todo{from};
    while (!todo.empty()) {
        std::size_t at = todo.back();
        todo.pop_back();
        // Tries the four arrow directions from each button. A button is queued only when first
        // added to the set, so loops between neighbours still end.
        for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
            if (auto next = nearestInDirection(targets, targets[at].rect, dx, dy); next && seen.insert(*next).second)
                todo.push_back(*next);
    }
    return seen;
}

}  // namespace

TEST(ScreenLayout, EveryReachableButtonIsOnScreenInShapeClearOfAdsAndReachableByArrows) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        // Statics outlive a runtime, so they are cleared before the next one is built.
        state::resetStatics();
        Runtime rt{testsupport::quietServices()};
        Console console{rt, state::consoleStatics()};
        screen.reach(rt, console);
        // Leaves the whole test, not just this screen, because the layout of a screen that was not
        // reached says nothing.
        if (HasFatalFailure()) return;
        // A full-screen advertisement would stand in front of the buttons measured here.
        ASSERT_FALSE(rt.ads().interstitialShowing());

        // The layout on the default canvas fixes which buttons must stay reachable and the shape
        // each one keeps.
        const std::vector<FocusTarget> reference = reachableButtons(rt.scene(), CanvasSize{});
        // With no buttons the loops below would check nothing and pass.
        EXPECT_FALSE(reference.empty()) << "nothing to press";
        for (const CanvasSize& size : kSizes) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
            const std::vector<FocusTarget> targets = reachableButtons(rt.scene(), size);
            // Another shape may uncover a HUD button beside a dialog, but never hides one.
            for (const FocusTarget& ref : reference) {
                bool still = false;
                for (const FocusTarget& t : targets) still = still || t.button == ref.button;
                EXPECT_TRUE(still) << ref.button->object().path() << " cannot be reached in this window";
            }
            // The two corners the recipes ask for; a banner placed in another corner would have to
            // be added here.
            std::vector<ScreenRect> ads;
            for (AdCorner corner : {AdCorner::TopLeft, AdCorner::BottomLeft})
                ads.push_back(bannerRect(corner, rt.ads().banner(corner), size));
            for (const FocusTarget& t : targets) {
                const std::string name = t.button->object().path();
                const ScreenRect& r = t.rect;
                // The right and bottom edges get 0.01 for float rounding; the left and top must
                // not go below zero.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.width + 0.01f && r.y + r.h <= size.height + 0.01f)
                    << name << " leaves the screen";
                for (const FocusTarget& ref : reference) {
                    // A button missing from the reference has no shape to compare with and is
                    // skipped.
                    if (ref.button != t.button) continue;
                    // Width over height may differ by 1%: a 200 by 50 button has a ratio of 4, so
                    // 3.96 to 4.04 passes.
                    EXPECT_NEAR(r.w / r.h, ref.rect.w / ref.rect.h, 0.01f * ref.rect.w / ref.rect.h) << name << " is stretched";
                }
                for (const ScreenRect& ad : ads) EXPECT_FALSE(overlaps(r, ad)) << name << " lies under an ad";
            }
            // The search starts from target 0, so the list must not be empty.
            if (!targets.empty()) {
                EXPECT_EQ(reachedByArrows(targets, 0).size(), targets.size()) << "the arrows cannot reach every button";
            }
        }
    }
}

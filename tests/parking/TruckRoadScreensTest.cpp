// The truck road's screens on their real scene files: the 4 s title card, the menu with
// its exit question, control choice and links, and the vehicle choice with its sliding
// level panels and the static `vahical`.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "frontend/PromoLinks.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scenarios/ScenarioGame.h"
#include "state/ConsoleStatics.h"
#include "support/QuietServices.h"

using scenario::ScenarioGame;

namespace {

// One-shot clicks played so far on the scene's "Click" object.
int clicks(ScenarioGame& g) {
    // The console joins the shots with "; ", so the count is the separators plus one: two
    // separators give 3. An empty answer must be caught first, or it would count as 1.
    const std::string shots = g.line("get oneshots /Click");
    if (shots.empty()) return 0;
    int n = 1;
    for (std::size_t at = shots.find("; "); at != std::string::npos; at = shots.find("; ", at + 2)) ++n;
    return n;
}

// Answers the console's text, "true" or "false", so callers compare strings.
std::string shown(ScenarioGame& g, const char* path) { return g.line(std::string("get active ") + path); }

}  // namespace

TEST(TruckRoadScreens, TitleCardOpensTheMenuAfterFourSeconds) {
    ScenarioGame g;
    g.line("load Loading");
    // 3.9 s and then 0.2 s more put the two checks at 3.9 s and 4.1 s, on either side of the
    // change.
    g.line("advance 3.9");
    EXPECT_EQ(g.line("get scene"), "Loading");
    g.line("advance 0.2");
    EXPECT_EQ(g.line("get scene"), "Menu");
}

TEST(TruckRoadScreens, MenuHoldingTheBackKeyKeepsTheQuestionUpAndClicksEveryFrame) {
    ScenarioGame g;
    g.line("load Menu");
    g.line("frames 1");
    g.line("key down Escape");
    g.line("frames 1");
    EXPECT_EQ(shown(g, "/Canvas/ExitPanel"), "true");
    EXPECT_EQ(shown(g, "/Canvas/Buttons"), "false");
    EXPECT_EQ(clicks(g), 1);
    // "No" while the key is still held: the next held frame asks again.
    g.line("press /Canvas/ExitPanel/No");
    // Read before another frame runs, because the key is still down and the next frame would hide
    // the buttons again.
    EXPECT_EQ(shown(g, "/Canvas/Buttons"), "true");
    g.line("frames 4");
    EXPECT_EQ(shown(g, "/Canvas/ExitPanel"), "true");
    EXPECT_EQ(shown(g, "/Canvas/Buttons"), "false");
    // One click from the first held frame, one from pressing No and one from each of the four
    // further held frames make 6.
    EXPECT_EQ(clicks(g), 1 + 1 + 4);
    g.line("key up Escape");
    g.line("frames 3");
    // Three frames after the release add nothing, so it is the held key that clicks and not the
    // open question.
    EXPECT_EQ(clicks(g), 6);
}

TEST(TruckRoadScreens, MenuButtonsShowTheirPanelsAndClickOnce) {
    // operation, then which of buttons / exit question / control choice show after it
    const std::tuple<const char*, const char*> cases[] = {
        {"exited", "010"}, {"no", "100"}, {"play", "001"}, {"back", "100"},
    };
    // One game serves all the cases, so each operation starts from the panels the one before it
    // left, and the click count accumulates.
    ScenarioGame g;
    g.line("load Menu");
    g.line("frames 1");
    int expected = 0;
    for (const auto& [op, panels] : cases) {
        g.line(std::string("call /Menu ") + op);
        ++expected;
        std::string now;
        // Builds the three digits in the order of the table's comment: after "play" only the
        // control choice shows, giving "001".
        for (const char* p : {"/Canvas/Buttons", "/Canvas/ExitPanel", "/Canvas/ControlPanel"})
            now += shown(g, p) == "true" ? '1' : '0';
        EXPECT_EQ(now, panels) << op;
        EXPECT_EQ(clicks(g), expected) << op;
    }
    // Checked after the four operations above, so that the request seen below can only come from
    // "yes".
    EXPECT_FALSE(g.rt.os().quitRequested());
    g.line("call /Menu yes");
    EXPECT_TRUE(g.rt.os().quitRequested());
    EXPECT_EQ(clicks(g), expected + 1);
}

TEST(TruckRoadScreens, MenuLinksOpenThePublishersPageAndTheRatedGame) {
    // The shipped settings, as the program reads them.
    hw::RuntimeServices services = testsupport::quietServices();
    hw::Log scratch;
    // The settings must be in the services before the runtime is built, since the services are
    // moved into it. That is why this test assembles its own runtime and console and does not use
    // ScenarioGame.
    services.settings = hw::Settings::load(HAULWAY_ASSETS_DIR "/settings.json", scratch);
    hw::Runtime rt(std::move(services));
    hw::Console console(rt, hw::state::consoleStatics());
    for (const char* line : {"load Menu", "frames 1", "call /Menu more", "call /Menu rate"})
        ASSERT_TRUE(console.run(line).ok()) << line;
    const std::vector<std::string> expected{
        hw::frontend::promotionUrl(rt.settings(), hw::frontend::Promotion::menuMore),
        hw::frontend::promotionUrl(rt.settings(), hw::frontend::Promotion::menuRate)};
    // The expected links come from promotionUrl itself, so an equality check alone could not
    // notice a link of the wrong kind. These fragments pin the first to a developer page and the
    // second to a single game's page.
    EXPECT_NE(expected[0].find("/store/apps/developer?id="), std::string::npos) << expected[0];
    EXPECT_NE(expected[1].find("/store/apps/details?id="), std::string::npos) << expected[1];
    // Comparing the whole list also checks the order and that nothing else was opened.
    EXPECT_EQ(rt.os().openedUrls(), expected);
}

TEST(TruckRoadScreens, ControlChoiceIsStoredBeforeTheVehicleChoiceOpens) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Buttons", "buttonControl", "Button"}, {"Tilt", "tiltControl", "Tilt"}, {"Steering", "steeringControl", "Steering"}};
    for (const auto& [button, op, stored] : cases) {
        // Each choice leaves the menu, so each case needs a fresh game. The operation's name
        // serves only to label a failure.
        ScenarioGame g;
        g.line("load Menu");
        g.line("frames 1");
        g.line("press /Canvas/Buttons/Play");
        g.line(std::string("press /Canvas/ControlPanel/") + button);
        // Preference and clicks are read before the next frame: the value is already stored by the
        // press itself, while the scene changes only in that frame and would take the menu's
        // "Click" object with it.
        EXPECT_EQ(g.line("get prefs Control"), stored) << op;
        EXPECT_EQ(clicks(g), 2) << op;  // play, then the choice
        g.line("frames 1");
        EXPECT_EQ(g.line("get scene"), "Truck Selection") << op;
    }
}

TEST(TruckRoadScreens, VehicleChoiceRecordsThePickAndSlidesItsPanelIn) {
    ScenarioGame g;
    // A leftover pick and a stopped clock are planted first, so the 0 and 1 read below show that
    // opening the scene resets both.
    g.line("set static TruckSelection.vahical 3");
    g.line("set timescale 0");
    g.line("load \"Truck Selection\"");
    g.line("frames 1");
    EXPECT_EQ(g.line("get static TruckSelection.vahical"), "0");
    EXPECT_EQ(g.line("get timescale"), "1");
    // Resting offsets are taken before any press, as the baseline for telling a panel that moved
    // from one that did not.
    const std::string truckRest = g.line("get field /Canvas/TruckLevels:UiRect offset");
    const std::string vanRest = g.line("get field /Canvas/VanLevels:UiRect offset");

    g.line("press /Canvas/Truck");
    g.line("press /Canvas/Jeep");
    // The static holds the latest pick, 2 for the jeep, but the truck's panel flag stays true: a
    // new pick does not withdraw an earlier panel.
    EXPECT_EQ(g.line("get static TruckSelection.vahical"), "2");
    EXPECT_EQ(g.line("get param /Canvas/TruckLevels truckpanel"), "true");
    EXPECT_EQ(g.line("get param /Canvas/JeepLevels jeeppanel"), "true");
    EXPECT_EQ(g.line("get param /Canvas/VanLevels vanpanel"), "false");
    EXPECT_EQ(clicks(g), 2);

    g.line("advance 0.2");  // under way, not there yet
    EXPECT_NE(g.line("get field /Canvas/TruckLevels:UiRect offset"), truckRest);
    EXPECT_NE(g.line("get field /Canvas/TruckLevels:UiRect offset"),
              g.line("get field /Canvas/TruckLevels:AnimatorSlide shownOffset"));
    // By 0.6 s in all, both pressed panels must have reached exactly their shown offset, while the
    // van's, not pressed yet, is still at rest.
    g.line("advance 0.4");
    for (const char* panel : {"/Canvas/TruckLevels", "/Canvas/JeepLevels"})
        EXPECT_EQ(g.line(std::string("get field ") + panel + ":UiRect offset"),
                  g.line(std::string("get field ") + panel + ":AnimatorSlide shownOffset"))
            << panel;
    EXPECT_EQ(g.line("get field /Canvas/VanLevels:UiRect offset"), vanRest);

    g.line("press /Canvas/Van");
    EXPECT_EQ(g.line("get static TruckSelection.vahical"), "3");
    // A shown panel's DRIVE opens its yard.
    g.line("press /Canvas/TruckLevels/Drive");
    g.line("frames 1");
    EXPECT_EQ(g.line("get scene"), "TruckYard");
}

TEST(TruckRoadScreens, BackAndTheHeldBackKeyReturnToTheTitleCard) {
    for (const char* how : {"button", "key"}) {
        ScenarioGame g;
        g.line("load \"Truck Selection\"");
        g.line("frames 1");
        if (std::string(how) == "button") {
            g.line("press /Canvas/Back");
            // Read before the frame below, which replaces the scene the click was played in.
            EXPECT_EQ(clicks(g), 1);
        } else {
            g.line("key down Escape");
        }
        g.line("frames 1");
        EXPECT_EQ(g.line("get scene"), "Loading") << how;
    }
}

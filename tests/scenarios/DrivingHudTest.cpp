// The driving HUD on the real levels: the goal line names each stop in turn with a
// distance that falls as the autopilot drives, says "here" at the stop the vehicle is
// held at, then counts down to the finish; the HUD hides under the level-intro panel and
// the win dialog and never covers a control or an advertisement corner.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiLayout.h"
#include "scenarios/ScenarioGame.h"
#include "transport/DrivingHud.h"

using namespace hw;
using hw::autopilot::Phase;

namespace {

DrivingHud& hudOf(Runtime& rt) { return *static_cast<DrivingHud*>(rt.scene().firstComponentOfClass("DrivingHud")); }

/// "Stop 2 of 3 - 240 m" -> stop 2, 240; "Finish - 1.2 km" -> stop 0, 1200; "... - here" -> distance 0.
struct Goal {
    int stop = -1, of = 0;
    float metres = -1;
};
Goal parse(const std::string& text) {
    Goal g;
    float d = 0;
    char unit[4] = {};
    if (std::sscanf(text.c_str(), "Stop %d of %d - %f %3s", &g.stop, &g.of, &d, unit) == 4) {
        g.metres = unit[0] == 'k' ? d * 1000 : d;
    } else if (std::sscanf(text.c_str(), "Stop %d of %d - here", &g.stop, &g.of) == 2) {
        g.metres = 0;
    } else if (std::sscanf(text.c_str(), "Finish - %f %3s", &d, unit) == 2) {
        g.stop = 0;
        g.metres = unit[0] == 'k' ? d * 1000 : d;
    }
    return g;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(DrivingHud, NamesEachStopInTurnWithAFallingDistanceThenTheFinish) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 5");
    g.loadLevel(5);
    g.line("autopilot drive");
    DrivingHud& hud = hudOf(g.rt);
    int lastStop = 1;
    float lastMetres = 1e9f;
    bool sawFinish = false;
    std::vector<std::string> atStops;
    for (int i = 0; i < 1500 && g.autopilot.phase() != Phase::Won; ++i) {
        g.line("advance 0.1");
        if (g.autopilot.phase() == Phase::Stopped && static_cast<int>(atStops.size()) < g.autopilot.report().stops)
            atStops.push_back(hud.goal());
        if (hud.goal().empty()) continue;  // hidden (the intro, a frozen moment)
        const Goal now = parse(hud.goal());
        ASSERT_GE(now.stop, 0) << "unreadable goal line: " << hud.goal();
        if (now.stop == 0) {
            sawFinish = true;
            continue;
        }
        ASSERT_FALSE(sawFinish) << "a stop after the finish: " << hud.goal();
        EXPECT_EQ(now.of, 3);
        ASSERT_GE(now.stop, lastStop) << hud.goal();
        if (now.stop > lastStop) lastMetres = 1e9f;
        EXPECT_LE(now.metres, lastMetres + 10) << hud.goal();  // falls as it drives (10 m of rounding)
        lastStop = now.stop;
        lastMetres = now.metres;
    }
    ASSERT_EQ(g.autopilot.phase(), Phase::Won);
    EXPECT_TRUE(sawFinish);
    // Held at each stop, the HUD names that stop and says the bus is there.
    EXPECT_EQ(atStops, (std::vector<std::string>{"Stop 1 of 3 - here", "Stop 2 of 3 - here", "Stop 3 of 3 - here"}));
    g.line("advance 1");
    g.line("expect active /DrivingHud/Panel == false");  // under the win dialog
}

// The HUD keeps what it found by tag and what it wrote last, and writes a text or marker
// only when it changes. On a level with stops, at every frame, what it shows must be what
// it shows when it works everything out afresh: also after the intro panel goes, a stop
// is reached, the vehicle is retagged, the finish moves, the map zooms, two texts or two
// dots are swapped.
TEST(DrivingHud, ShowsEveryFrameWhatItShowsWhenItWorksItAllOutAfresh) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 5");
    g.loadLevel(5);
    g.line("autopilot drive");
    DrivingHud& hud = hudOf(g.rt);
    ASSERT_GT(hud.mapDots.size(), 3u);
    auto shown = [&] {
        std::string all = hud.panel->activeSelf() ? "shown" : "hidden";
        for (const Text* t : {hud.speedText, hud.gearText, hud.goalText}) all += " | " + t->text;
        for (const SceneObject* m : hud.mapDots) {
            const Vec3 at = m->get<UiRect>()->offset;
            all += m->activeSelf() ? " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")" : " -";
        }
        const Vec3 goal = hud.mapGoal->get<UiRect>()->offset;
        return all + (hud.mapGoal->activeSelf() ? " goal (" + std::to_string(goal.x) + ", " + std::to_string(goal.y) + ")" : " no goal");
    };
    SceneObject* bus = g.rt.findWithTag("Player");
    ASSERT_NE(bus, nullptr);
    int compared = 0, stops = 0, swappedAt = -10, finishMoves = 0;
    for (int frame = 0; frame < 6000 && g.autopilot.phase() != Phase::Won; ++frame) {
        g.rt.step(1.0f / 60);
        if (frame == 900) bus->setTag("Untagged");  // no player: the HUD hides
        if (frame == 905) bus->setTag("Player");
        // Swapped while standing at the first stop, where neither speed nor gear changes.
        if (g.autopilot.phase() == Phase::Stopped && swappedAt < 0) {
            swappedAt = frame;
            std::swap(hud.speedText, hud.gearText);
        }
        if (frame == swappedAt + 3) hud.mapRange = 120;  // the map zooms in where the vehicle stands
        if (frame == swappedAt + 5) std::swap(hud.speedText, hud.gearText);
        if (frame == 1500) std::swap(hud.mapDots[0], hud.mapDots[2]);
        if (g.autopilot.report().stops == 3 && stops < 3) {  // on to the finish: it moves
            if (SceneObject* finish = g.rt.findWithTag("win")) finish->setPosition(finish->position() + Vec3{0, 0, 3});
        }
        if (hud.goal().rfind("Finish", 0) == 0 && ++finishMoves < 100)  // and on, a little every frame
            if (SceneObject* finish = g.rt.findWithTag("win")) finish->setPosition(finish->position() + Vec3{0.05f, 0, 0});
        stops = g.autopilot.report().stops;
        // After the frame (the autopilot and the changes above have acted since the HUD's
        // own update): once with what it kept, once afresh.
        hud.update();
        const std::string kept = shown();
        hud.forget();
        hud.update();
        ASSERT_EQ(kept, shown()) << "frame " << frame;
        ++compared;
    }
    EXPECT_EQ(g.autopilot.phase(), Phase::Won);
    EXPECT_EQ(stops, 3);
    EXPECT_GT(compared, 1000);
}

TEST(DrivingHud, HidesUnderTheIntroAndCoversNoControlNorAdCorner) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 1");
    g.loadLevel(1);
    g.line("advance 0.2");
    g.line("expect active /DrivingHud/Panel == false");  // the level-intro panel is up
    g.line("call GameManager offSprite");
    g.line("advance 0.5");
    g.line("expect active /DrivingHud/Panel == true");
    EXPECT_EQ(hudOf(g.rt).goal().rfind("Finish - ", 0), 0u) << hudOf(g.rt).goal();
    // The level's first message stands where the goal line does; the goal line is back
    // once it has gone.
    for (int i = 0; i < 300 && g.rt.scene().findByPath("Messages/HintPicture")->activeInHierarchy(); ++i)
        g.line("advance 0.1");
    g.line("advance 0.1");

    std::vector<ScreenRect> hud, keepClear{{0, 0, 320, 50}, {0, 470, 300, 250}};  // ad corners
    for (const UiElement& e : layoutUi(g.rt.scene())) {
        if (e.object->isDescendantOf(*g.rt.scene().findByPath("DrivingHud/Panel")) && e.depth == 2) hud.push_back(e.rect);
        if (e.object->get<Button>() && e.object->activeInHierarchy()) keepClear.push_back(e.rect);
    }
    ASSERT_EQ(hud.size(), 3u);  // goal line, speedometer, map
    for (const ScreenRect& h : hud)
        for (const ScreenRect& k : keepClear)
            EXPECT_FALSE(overlaps(h, k)) << "HUD at " << h.x << "," << h.y << " covers " << k.x << "," << k.y;
}

// The parking levels show the same HUD with the straight-line distance to the bay.
TEST(DrivingHud, ParkingShowsTheDistanceToTheBayAndHidesUnderThePausePanel) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpensmodetwo 1");
    g.line("set prefs ModetwoCurrentLevels 1");
    g.line("set prefs mode 2");
    g.line("load ParkingScene");
    g.line("advance 0.5");
    g.line("expect active /DrivingHud/Panel == true");
    const Goal first = parse("Finish" + hudOf(g.rt).goal().substr(11));
    ASSERT_EQ(hudOf(g.rt).goal().rfind("Parking bay - ", 0), 0u) << hudOf(g.rt).goal();
    g.line("autopilot drive");
    g.line("advance 3");
    const Goal later = parse("Finish" + hudOf(g.rt).goal().substr(11));
    EXPECT_LT(later.metres, first.metres);
    g.line("set active /Panels/PausePanel true");
    g.line("frames 1");
    g.line("expect active /DrivingHud/Panel == false");
}

// A level's message ("Stop at each bus stop and open the door") stands where the goal line
// does: the goal line's box steps aside while it is up (from the HUD's next update on) and
// comes back when it goes.
TEST(DrivingHud, GoalLineStepsAsideWhileAMessageIsUp) {
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens 5");
    g.loadLevel(5);
    g.line("call GameManager offSprite");
    Scene& scene = g.rt.scene();
    SceneObject* message = scene.findByPath("Messages/AfterVideoMessage");
    SceneObject* goal = scene.findByPath("DrivingHud/Panel/Goal");
    ASSERT_TRUE(message && goal);
    bool sawMessage = false, sawGoalAfter = false, messageBefore = false;
    for (int i = 0; i < 300 && !sawGoalAfter; ++i) {
        g.line("advance 0.1");
        const bool up = message->activeInHierarchy();
        if (scene.findByPath("DrivingHud/Panel")->activeInHierarchy()) {
            if (up && messageBefore) {
                sawMessage = true;
                EXPECT_FALSE(goal->activeInHierarchy()) << "at step " << i;
            } else if (!up && sawMessage) {
                sawGoalAfter = goal->activeInHierarchy();
            }
        }
        messageBefore = up;
    }
    EXPECT_TRUE(sawMessage);
    EXPECT_TRUE(sawGoalAfter) << "the goal line did not come back after the message";
}

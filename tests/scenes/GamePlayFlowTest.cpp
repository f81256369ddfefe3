// The real "GamePlay" scene's flow: controls wired to the controller, finish pictures
// that move, and the end-of-level dialogs on screen.
#include "GamePlayFixture.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/console/Console.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/UiLayout.h"
#include "state/ConsoleStatics.h"

using namespace gameplaytest;

namespace {

// An end-of-level dialog laid out full size on an enabled canvas, with the buttons that
// leave the level bound to the controller.
void expectDialogOnScreen(const SceneObject& dialog, const Component& controller) {
    auto shown = uiElementOf(dialog.scene(), dialog);
    ASSERT_TRUE(shown.has_value()) << dialog.name() << " is not on screen";
    EXPECT_GT(shown->rect.w * shown->scaleX, 300.0f) << dialog.name();
    for (const char* op : {"restart", "Levelss", "main"})
        EXPECT_NE(buttonCalling(dialog, controller, op), nullptr) << dialog.name() << ": " << op;
}

// The finish gate's model drawn under a level root, or null when none is.
const SceneObject* drawnFinishGate(SceneObject& root) {
    const SceneObject* found = nullptr;
    root.scene().forEachObject([&](SceneObject& o) {
        const auto* model = o.get<ModelRenderer>();
        if (!found && model && model->enabled() && model->model == "finish_gate" && o.isDescendantOf(root) &&
            o.activeInHierarchy())
            found = &o;
    });
    return found;
}

// Where `o` (or, with `within`, the first of its subtree) comes in the draw list; -1 if absent.
int drawIndex(const std::vector<UiDrawItem>& items, const SceneObject& o, bool within = false) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].object == &o || (within && items[i].object->isDescendantOf(o))) return static_cast<int>(i);
    return -1;
}

}  // namespace

// The level opens black and fades in over its first one and a half seconds; the intro
// panel reads clearly all the while: it draws over the fade, which covers the HUD.
TEST_F(GamePlayScene, TheIntroPanelDrawsOverTheFadeThatCoversTheHud) {
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        const SceneObject& fade = *ref("@uiButtons.bgScreen").object;
        const SceneObject& intro = *ref("@uiButtons.levelSprites").object;
        auto items = uiDrawList(rt.scene());
        const int f = drawIndex(items, fade);
        ASSERT_GE(f, 0) << "the fade image is not drawn";
        EXPECT_GT(items[f].color.a, 0.95f) << "the fade has begun before its delay";
        EXPECT_GT(items[f].rect.w, 1279.0f);
        EXPECT_GT(drawIndex(items, intro, true), f) << "the fade dims the intro panel";
        EXPECT_LT(drawIndex(items, *ref("/Hud/PauseButton").object, true), f) << "the HUD draws over the fade";

        for (int i = 0; i < 60 * 2; ++i) rt.step(kFrame);
        items = uiDrawList(rt.scene());
        EXPECT_LT(items[drawIndex(items, fade)].color.a, 0.05f) << "the world never fades in";
    }
}

// The scene's own wiring: each control reaches the controller operation it stands for,
// and each sits where the player can press it at that moment.
TEST_F(GamePlayScene, ControlsAreBoundToTheControllerWhereThePlayerSeesThem) {
    start(1);
    Component& ctl = *ref("@uiButtons").component;
    auto anywhere = [&](std::string_view op, std::vector<Binding> Button::*event = &Button::onClick) {
        SceneObject* found = nullptr;
        for (auto& r : rt.scene().roots())
            if (!found) found = buttonCalling(*r, ctl, op, event);
        EXPECT_NE(found, nullptr) << "no button calls " << op;
        return found ? pathOf(*found) : std::string("/missing");
    };

    SceneObject* intro = ref("@uiButtons.levelSprites").object;
    SceneObject* play = buttonCalling(*intro, ctl, "offSprite");
    ASSERT_NE(play, nullptr);
    run("advance 1.6");
    run("press " + pathOf(*play));
    EXPECT_EQ(run("get active @uiButtons.levelSprites"), "false");

    run("press " + anywhere("pause"));
    run("advance 1.5");
    EXPECT_EQ(run("get timescale"), "0");
    SceneObject* pauseDia = ref("@uiButtons.pauseDia").object;
    for (const char* op : {"resume", "restart", "Levelss", "main"})
        EXPECT_NE(buttonCalling(*pauseDia, ctl, op), nullptr) << "pause dialog: " << op;
    SceneObject* resume = buttonCalling(*pauseDia, ctl, "resume");
    ASSERT_NE(resume, nullptr);
    run("press " + pathOf(*resume));
    run("advance 0.6");
    EXPECT_EQ(run("get timescale"), "1");
    EXPECT_EQ(run("get scale @uiButtons.pauseDia"), "0 0 0");

    // The win dialog's buttons sit beside the next-level button.
    SceneObject* next = ref("@uiButtons.btnNext").object;
    EXPECT_EQ(buttonCalling(*next, ctl, "next"), next);
    for (const char* op : {"restart", "Levelss", "main"})
        EXPECT_NE(buttonCalling(*next->parent(), ctl, op), nullptr) << "win dialog: " << op;

    // Pedals drive the vehicle and sound the engine and brake; the switch changes controls.
    SceneObject* controls = ref("@uiButtons.canGroup").object;
    SceneObject* gas = buttonCalling(*controls, ctl, "engineSoundDown", &Button::onPress);
    SceneObject* brake = buttonCalling(*controls, ctl, "brakeSounddd", &Button::onPress);
    ASSERT_TRUE(gas && brake);
    EXPECT_EQ(buttonCalling(*controls, ctl, "engineSoundUp", &Button::onRelease), gas);
    EXPECT_EQ(buttonCalling(*controls, ctl, "brakeSoundddUp", &Button::onRelease), brake);
    SceneObject* player = rt.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 before = player->position();
    run("down " + pathOf(*gas));
    run("advance 3");
    EXPECT_EQ(run("get pitch @uiButtons.engineSound"), "0.6");
    EXPECT_GT(dist(flat(player->position()), flat(before)), 5.0f) << "the accelerator does not drive";
    run("up " + pathOf(*gas));
    run("advance 0.1");
    EXPECT_EQ(run("get pitch @uiButtons.engineSound"), "0.25");
    run("down " + pathOf(*brake));
    EXPECT_EQ(run("get playing @uiButtons.brakeSound"), "true");
    run("up " + pathOf(*brake));
    EXPECT_EQ(run("get playing @uiButtons.brakeSound"), "false");
    run("press " + anywhere("ChangeControl"));
    EXPECT_EQ(run("get field @uiButtons.canGroup:MobileControls controlType"), "2");
    run("press " + anywhere("ChangeControl"));
    EXPECT_EQ(run("get field @uiButtons.canGroup:MobileControls controlType"), "0");
}

// After each opening scene, winning shows a finish picture that moves (a turning finish
// camera or a video flying over the level), then the win dialog on screen; the level-5
// intro video moves too. Times are seconds after entering the finish.
TEST_F(GamePlayScene, FinishViewsAndVideosMoveAndTheWinDialogComesOnScreen) {
    struct Finish {
        int level;
        float look;    // a moment in the finish view
        float dialog;  // by then the win dialog is on screen
    };
    const Finish table[] = {{1, 1, 6.5f},  {2, 8, 21.5f}, {3, 1, 6.5f},  {4, 3, 16}, {5, 0.3f, 2},
                            {6, 3, 14},    {7, 1, 6.5f},  {8, 3, 9},     {9, 0.3f, 2}, {10, 1, 14}};
    for (const Finish& f : table) {
        SCOPED_TRACE("level " + std::to_string(f.level));
        start(f.level);
        Component& ctl = *ref("@uiButtons").component;
        rt.callOperation(ctl, "offSprite");
        if (f.level == 5) {
            for (int i = 0; i < 120; ++i) rt.step(kFrame);
            View a = viewOf(rt.scene());
            ASSERT_NE(a.camera, nullptr);
            EXPECT_TRUE(a.camera->object().isDescendantOf(*ref("@uiButtons.lvlvideo[0]").object));
            for (int i = 0; i < 20; ++i) rt.step(kFrame);
            EXPECT_TRUE(moved(a, viewOf(rt.scene()))) << "the level-5 intro video stands still";
        }
        for (int i = 0; i < 60 * 17; ++i) rt.step(kFrame);  // every opening scene is over

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const Camera* chase = viewOf(rt.scene()).camera;
        ASSERT_NE(chase, nullptr);
        EXPECT_TRUE(chase->object().isDescendantOf(*player)) << "driving view is not the vehicle's";
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        rt.deliverContact(ContactKind::Enter, *player, *wins[0]);

        float t = 0;
        auto runTo = [&](float until) {
            for (; t < until; t += kFrame) rt.step(kFrame);
        };
        runTo(f.look);
        View a = viewOf(rt.scene());
        ASSERT_NE(a.camera, nullptr);
        EXPECT_NE(a.camera, chase) << "the finish keeps the driving view";
        // The trigger goes; the gate it marks stays, and the turning rigs circle it.
        EXPECT_FALSE(wins[0]->activeInHierarchy());
        const SceneObject* gate = drawnFinishGate(*levelRoot(f.level));
        ASSERT_NE(gate, nullptr) << "the finish gate went with its trigger";
        if (f.level == 1 || f.level == 3 || f.level == 7) {
            Vec3 gateMiddle = gate->position() + Vec3{0, 3, 0};
            float off = dot(normalize(gateMiddle - a.at), a.looking);
            EXPECT_GT(off, std::cos(20.0f * 3.14159f / 180.0f)) << "the finish camera looks away from the gate";
        }
        runTo(f.look + 0.4f);
        EXPECT_TRUE(moved(a, viewOf(rt.scene()))) << "the finish picture stands still";

        runTo(f.dialog);
        expectDialogOnScreen(*ref("@gameComplete.diaComplete").object, ctl);
        auto items = uiDrawList(rt.scene());
        EXPECT_GT(drawIndex(items, *ref("@gameComplete.diaComplete").object, true),
                  drawIndex(items, *ref("@gameComplete.bgScreen").object))
            << "the fade image covers the win dialog";
        EXPECT_EQ(ref("@uiButtons.btnNext").object->activeInHierarchy(), f.level != 10);
    }
}

// Where a world point falls in a camera's picture at 16:9 (the window's shape): x and y
// from -1 to 1 across the picture; nullopt behind the camera.
std::optional<std::pair<float, float>> onPicture(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.object().rotation().inverse() * (world - camera.object().position());
    if (p.z <= camera.nearClip) return std::nullopt;
    const float t = std::tan(camera.fieldOfView * 3.14159265f / 360);
    return std::pair{p.x / (p.z * t * 16.0f / 9.0f), p.y / (p.z * t)};
}

// At every level whose finish view is the vehicle's finish camera, over the whole time
// that camera draws, the picture holds the whole gate (posts, banner, the line) and the
// whole vehicle under the banner and between the posts: never the banner across the
// vehicle, never the gate edge-on with one post. The level runs a different time before
// each finish, as players take, so the camera's turn has been going for long.
TEST_F(GamePlayScene, TheFinishCameraShowsTheVehicleThroughTheWholeGate) {
    struct Window {
        int level;
        float from, to;  // seconds after the finish trigger while the finish camera draws
        float drivenFor;  // seconds the level runs before the finish
    };
    const Window table[] = {{2, 2.6f, 6.9f, 20},  {4, 0.05f, 2.4f, 31}, {5, 0.05f, 0.95f, 17},
                            {6, 0.05f, 2.4f, 44}, {8, 2.6f, 7.9f, 26},  {9, 0.05f, 0.95f, 53},
                            {10, 0.05f, 12.9f, 38}};
    // The vehicle's box in its own frame, the tallest of the three (the army truck's
    // canopy); its root stands 0.9 m over the road.
    const Vec3 lo{-1.4f, -0.9f, -5.2f}, hi{1.4f, 3.25f, 5.2f};
    // The gate in its own frame: posts 8.5 m either side, banner 5.45 to 7.1 m up.
    const float postX = 8.8f, bannerLow = 5.45f, bannerTop = 7.1f;
    for (const Window& w : table) {
        SCOPED_TRACE("level " + std::to_string(w.level));
        start(w.level);
        rt.callOperation(*ref("@uiButtons").component, "offSprite");
        for (float t = 0; t < w.drivenFor; t += kFrame) rt.step(kFrame);
        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        const SceneObject* gate = drawnFinishGate(*levelRoot(w.level));
        ASSERT_NE(gate, nullptr);
        // The vehicle enters the trigger (8 m deep about the line) heading through the gate.
        player->setRotation(gate->rotation());
        player->setPosition(gate->position() + gate->rotation() * Vec3{0, 0.9f, -9.2f});
        rt.deliverContact(ContactKind::Enter, *player, *wins[0]);
        const Camera* finish = ref("@gameComplete.camerVdo").object->get<Camera>();

        float t = 0;
        for (float at : {w.from, (w.from + w.to) / 2, w.to}) {
            for (; t < at; t += kFrame) rt.step(kFrame);
            SCOPED_TRACE("at " + std::to_string(at) + " s");
            ASSERT_EQ(viewOf(rt.scene()).camera, finish);
            auto gatePoint = [&](float x, float y) {
                auto p = onPicture(*finish, gate->position() + gate->rotation() * Vec3{x, y, 0});
                EXPECT_TRUE(p && std::abs(p->first) < 0.97f && std::abs(p->second) < 0.75f)
                    << "the gate's corner (" << x << ", " << y << ") is out of the picture" << (p ? " at " + std::to_string(p->first) + ", " + std::to_string(p->second) : std::string());
                return p.value_or(std::pair{0.0f, 0.0f});
            };
            for (float x : {-postX, postX})
                for (float y : {0.0f, bannerTop}) gatePoint(x, y);
            const auto bannerL = gatePoint(-postX, bannerLow), bannerR = gatePoint(postX, bannerLow);
            const auto postL = gatePoint(-postX, 2), postR = gatePoint(postX, 2);
            for (float x : {lo.x, hi.x})
                for (float y : {lo.y, hi.y})
                    for (float z : {lo.z, hi.z}) {
                        auto p = onPicture(*finish, player->position() + player->rotation() * Vec3{x, y, z});
                        ASSERT_TRUE(p.has_value()) << "the vehicle is behind the finish camera";
                        EXPECT_LT(std::abs(p->second), 0.75f) << "the vehicle is cut off";
                        EXPECT_GT(p->first, std::min(postL.first, postR.first)) << "the vehicle is outside the posts";
                        EXPECT_LT(p->first, std::max(postL.first, postR.first)) << "the vehicle is outside the posts";
                        const float f = (p->first - bannerL.first) / (bannerR.first - bannerL.first);
                        const float under = bannerL.second + f * (bannerR.second - bannerL.second);
                        EXPECT_LT(p->second, under) << "the banner crosses the vehicle";
                    }
        }
    }
}

// A traffic collision puts the failure dialog on screen with its buttons, also in the
// middle of a finish view, when the driving canvases are hidden.
TEST_F(GamePlayScene, TheFailureDialogComesOnScreenEvenDuringAFinish) {
    for (bool duringFinish : {false, true}) {
        SCOPED_TRACE(duringFinish ? "during the finish" : "while driving");
        start(4);
        Component& ctl = *ref("@uiButtons").component;
        rt.callOperation(ctl, "offSprite");
        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        SceneObject* root = levelRoot(4);
        auto traffic = activeTagged("traffic", root);
        ASSERT_FALSE(traffic.empty());
        if (duringFinish) {
            rt.deliverContact(ContactKind::Enter, *player, *activeTagged("win")[0]);
            for (int i = 0; i < 60; ++i) rt.step(kFrame);
        }
        rt.deliverContact(ContactKind::Collide, *player, *traffic[0]);
        for (int i = 0; i < 120; ++i) rt.step(kFrame);
        expectDialogOnScreen(*ref("@gameFailed.diaFailed").object, ctl);
    }
}

// Renders the pictures the level intro panel shows, from the levels themselves: for each
// transport level it loads "GamePlay" at that level, lets it set up, places a camera
// above and behind the player's vehicle looking down the first stretch of the level's
// route, and writes the world (no UI) at high quality, drawn at twice the size and
// halved, to <assets>/images/level_N.png.
// Needs a display (run it under xvfb-run). All pictures again, from the repository root:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/level_pictures
//
//   level_pictures [assets folder] [first level] [last level]   (default: assets, 1, 10)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/SceneLibrary.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "world/Route.h"

using namespace hw;

namespace {

constexpr int kWidth = 512, kHeight = 288;
constexpr int kLevels = 10;

/// Each 2x2 block of pixels averaged: a picture drawn at twice the size keeps its fine
/// detail (window rows, road markings) and its edges smooth at the file's size.
std::vector<unsigned char> halved(const std::vector<unsigned char>& rgba, int w, int h) {
    const std::size_t ow = static_cast<std::size_t>(w / 2), oh = static_cast<std::size_t>(h / 2);
    const std::size_t iw = static_cast<std::size_t>(w);
    std::vector<unsigned char> out(ow * oh * 4);
    for (std::size_t y = 0; y < oh; ++y)
        for (std::size_t x = 0; x < ow; ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                const std::size_t top = (2 * y * iw + 2 * x) * 4 + c, bottom = top + iw * 4;
                const int sum = rgba[top] + rgba[top + 4] + rgba[bottom] + rgba[bottom + 4];
                out[(y * ow + x) * 4 + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
    return out;
}

/// The point `metres` along the route from its start (its end when the route is shorter).
Vec3 alongRoute(const Vec3& start, const Route& route, float metres) {
    Vec3 at = start;
    for (const RoutePoint& p : route) {
        Vec3 leg = p.position - at;
        leg.y = 0;
        float len = length(leg);
        if (len >= metres && len > 0) return at + leg * (metres / len);
        metres -= len;
        at = p.position;
    }
    return at;
}

/// A 3/4 view from above and behind the vehicle, over its shoulder, down the road ahead.
void placeCamera(SceneObject& cam, const Vec3& vehicle, const Vec3& ahead) {
    Vec3 dir = ahead - vehicle;
    dir.y = 0;
    if (length(dir) < 1) dir = {0, 0, 1};
    dir = normalize(dir);
    const Vec3 side{dir.z, 0, -dir.x};  // to the vehicle's right
    Vec3 eye = vehicle - dir * 17.0f + side * 9.0f + Vec3{0, 11, 0};
    Vec3 look = vehicle + (ahead - vehicle) * 0.3f;
    cam.setLocalPosition(eye);
    cam.setLocalRotation(Quat::lookRotation(look - eye));
}

bool renderLevel(DesktopWindow& window, const std::filesystem::path& assets, int level, std::string& error) {
    state::resetStatics();
    RuntimeServices services;
    services.echoLog = false;
    services.scenes = std::make_unique<SceneLibrary>(assets);
    Runtime rt(std::move(services));
    rt.prefs().setInt(keys::LevelOpens, kLevels);
    rt.prefs().setInt(keys::CurrentLevels, level);
    rt.prefs().setInt(keys::mode, 1);
    state::LevelSelection::LevelNo = level;
    rt.loadScene("GamePlay");
    rt.applyPendingSceneChange();
    for (int i = 0; i < 30; ++i) rt.step(1.0f / 60);  // the level sets itself up

    SceneObject* vehicle = rt.findWithTag("Player");
    SceneObject* root = rt.scene().findByPath("Levels/Level" + std::to_string(level));
    if (!vehicle || !root) {
        error = "no player vehicle or no Levels/Level" + std::to_string(level);
        return false;
    }
    std::string routeError;
    std::optional<Route> route = readRoute(*root, routeError);
    // The guidance arrow over the vehicle is a driving aid, not part of the place.
    if (SceneObject* arrow = vehicle->child("NavArrow")) arrow->setActive(false);
    const Vec3 start = vehicle->position();
    const Vec3 forward = vehicle->rotation().rotate({0, 0, 1});
    Vec3 ahead = route ? alongRoute(start, *route, 60) : start + forward * 60.0f;

    SceneObject& camObject = rt.scene().createObject("PictureCamera");
    auto& cam = camObject.add<Camera>();
    cam.depth = 1000;  // over every camera of the scene
    cam.fieldOfView = 50;
    placeCamera(camObject, start, ahead);

    auto renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->init()) {
        error = renderer->error();
        return false;
    }
    renderer->setQuality(renderQuality(2));
    rt.setRenderer(std::move(renderer));
    std::vector<unsigned char> rgba;
    bool ok = captureCamera(rt, &cam, 2 * kWidth, 2 * kHeight, rgba);
    const std::filesystem::path out = assets / "images" / ("level_" + std::to_string(level) + ".png");
    if (ok) ok = writePng(out.string(), kWidth, kHeight, halved(rgba, 2 * kWidth, 2 * kHeight));
    rt.setRenderer(nullptr);
    if (!ok) error = "could not render or write " + out.string();
    else std::printf("%s%s\n", out.string().c_str(), route ? "" : (" (no route: " + routeError + ")").c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
    const int first = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, kLevels) : 1;
    const int last = argc > 3 ? std::clamp(std::atoi(argv[3]), first, kLevels) : kLevels;
    std::error_code ec;
    std::filesystem::create_directories(assets / "images", ec);
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    DesktopWindow window(o);
    if (!window.ok()) {
        std::fprintf(stderr, "level_pictures: no display (%s); run it under xvfb-run\n", window.error().c_str());
        return 1;
    }
    int failures = 0;
    for (int level = first; level <= last; ++level) {
        std::string error;
        if (!renderLevel(window, assets, level, error)) {
            std::fprintf(stderr, "level_pictures: level %d: %s\n", level, error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

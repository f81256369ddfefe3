/*
 * Refreshes the driving display each frame: speed and gear, the next goal with its distance, and a
 * map that turns with the vehicle. update finds the player's vehicle and stops there while the
 * display is hidden; otherwise it picks the active level, then fills in the texts and the map.
 * showGoal has to run before showMap, which reads the progress and goal place it leaves behind.
 * Cached lookups and keys of what was last shown let an unchanged frame skip rebuilding the goal
 * line and the map.
 */
#include "transport/DrivingHud.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/VehicleController.h"
#include "world/Route.h"

namespace hw {

namespace {
constexpr const char* kStopTags[] = {"dooropen", "doorclose"};
constexpr float kPassed = 4;  // metres past a stop's middle: it is behind
// Metres along the route between two map dots.
constexpr float kDotSpacing = 20;
constexpr float kHere = 15;   // metres: standing this near a stop is being at it

bool isStop(const SceneObject& o) {
    for (const char* t : kStopTags)
        if (o.tag() == t) return true;
    return false;
}

// Visits the object itself, then its children depth first, inactive ones included.
template <class F> void walk(SceneObject& o, F& fn) {
    fn(o);
    for (auto& c : o.children()) walk(*c, fn);
}

std::string gearName(int gear) { return gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear); }

/// Whether any of `objects` is up (a panel, a dialog, a message).
bool anyActive(const std::vector<SceneObject*>& objects) {
    // Null entries count as not showing.
    return std::any_of(objects.begin(), objects.end(), [](const SceneObject* o) { return o && o->activeInHierarchy(); });
}
}  // namespace

// Takes the first active level in list order and rebuilds the route and stops only when that level
// differs from the last one.
void DrivingHud::findLevel() {
    SceneObject* active = nullptr;
    for (SceneObject* l : levels)
        if (l && l->activeInHierarchy()) {
            active = l;
            break;
        }
    if (active == level_) return;
    level_ = active;
    route_ = {};
    stops_.clear();
    segment_ = 0;
    measured_ = {};
    finishKnown_ = false;
    goalKey_ = {};  // the stop count may differ: build the goal line again
    if (!level_) return;
    std::string error;
    // If the route cannot be read, route_ stays empty and distances are later measured straight to
    // the goal.
    if (auto r = readRoute(*level_, error)) {
        std::vector<Vec3> points;
        for (const RoutePoint& p : *r) points.push_back(p.position);
        route_ = RouteProgress(std::move(points));
    }
    auto collect = [&](SceneObject& o) {
        // The id is kept rather than a pointer, so showGoal looks the object up again and can skip
        // one that is gone.
        if (isStop(o)) stops_.push_back({o.id(), route_.along(o.position())});
    };
    walk(*level_, collect);
    // Stops are numbered by their place along the route; stable, so equal places keep their scene
    // order.
    std::stable_sort(stops_.begin(), stops_.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
}

// A time scale of 0 hides the display too, so it disappears while the game is frozen.
bool DrivingHud::hidden(const SceneObject* vehicle) const {
    return !vehicle || runtime().timeScale() == 0 || anyActive(hideWhileActive);
}

void DrivingHud::showGoalPanel() {
    if (!goalPanel) return;
    const bool covered = anyActive(goalHiddenWhileActive);
    // The panel should be active exactly when it is not covered, so differing values mean it is
    // already right.
    if (goalPanel->activeSelf() != covered) return;
    goalPanel->setActive(!covered);
    lookUp();
}

// Drops the cached lookups and shown values so that the next update works them out again. The
// level, its route and its stops are kept; findLevel replaces those.
void DrivingHud::forget() {
    found_ = {};
    player_ = {};
    win_ = {};
    complete_ = {};
    shown_ = {};
    measured_ = {};
    mapKey_ = {};
    goalKey_ = {};
    finishKnown_ = false;
}

// Repeats the component lookups only when the scene, its structure version or the marker fields
// have changed.
void DrivingHud::lookUp() {
    const Scene& scene = runtime().scene();
    if (&scene == found_.scene && scene.structureVersion() == found_.version && mapDots == found_.dots &&
        mapGoal == found_.goalMarker)
        return;
    found_.scene = &scene;
    found_.version = scene.structureVersion();
    // The count is part of the map key, so new lookups also force the map to be laid out again.
    ++found_.lookUps;
    found_.dots = mapDots;
    found_.dotRects.clear();
    // A null is stored for a missing dot so that indices keep matching mapDots.
    for (SceneObject* dot : mapDots) found_.dotRects.push_back(dot ? dot->get<UiRect>() : nullptr);
    found_.goalMarker = mapGoal;
    found_.goalRect = mapGoal ? mapGoal->get<UiRect>() : nullptr;
}

void DrivingHud::update() {
    lookUp();
    SceneObject* vehicle = player_.in(runtime().scene(), "Player");
    const bool hide = hidden(vehicle);
    // Equal values mean the panel is in the wrong state, so it is switched only on a change.
    if (panel && panel->activeSelf() == hide) {
        panel->setActive(!hide);
        lookUp();  // what the panel's switch changed is seen as before
    }
    if (hide) return;
    showGoalPanel();
    findLevel();
    // The sign is dropped for the speed: -10 m/s shows 36, and reversing is seen in the gear text.
    if (const auto* vc = vehicle->get<VehicleController>()) {
        // Written only when what they show changes.
        const int kmh = static_cast<int>(std::lround(std::fabs(vc->forwardSpeed()) * 3.6f));
        // The target is compared as well as the number, so a newly assigned text is filled even at
        // the same speed.
        if (speedText && (speedText != shown_.speedText || kmh != shown_.kmh)) {
            speedText->text = std::to_string(kmh);
            shown_.speedText = speedText;
            shown_.kmh = kmh;
        }
        const int gear = vc->gear();
        if (gearText && (gearText != shown_.gearText || gear != shown_.gear)) {
            gearText->text = gearName(gear);
            shown_.gearText = gearText;
            shown_.gear = gear;
        }
    }
    showGoal(*vehicle);
    showMap(*vehicle);
}

void DrivingHud::showGoal(const SceneObject& vehicle) {
    const Vec3 at = vehicle.position();
    if (route_.empty()) {
        // Progress is measured again only when the vehicle's position or segment_ differs from the
        // last measurement.
        progress_ = 0;
    } else if (!(measured_.known && at == measured_.at && segment_ == measured_.segment)) {
        progress_ = route_.along(at, segment_);
        measured_ = {true, at, segment_, progress_};
    } else {
        progress_ = measured_.progress;
    }
    const Scene& scene = runtime().scene();
    // With a route this is the distance along it, negative once passed; without one it is the flat
    // distance, ignoring height.
    auto distanceTo = [&](const SceneObject& o, float along) {
        return route_.empty() ? length(Vec3{o.position().x - vehicle.position().x, 0, o.position().z - vehicle.position().z})
                              : along - progress_;
    };
    hasGoal_ = false;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        const SceneObject* s = scene.find(stops_[i].id);
        // A stop at 100 m remains the goal until progress exceeds 104 m, so halting slightly past
        // its middle still counts.
        if (!s || !s->activeInHierarchy() || stops_[i].along < progress_ - kPassed) continue;
        const float d = distanceTo(*s, stops_[i].along);
        const RigidBody* body = vehicle.get<RigidBody>();
        const bool held = body && (body->freezeAll || length(body->velocity) < 0.5f);  // stops freeze the bus
        // Being near is not enough, the bus must also be held or almost still. Halted 2 m past the
        // middle, d is -2 and the line says "here".
        const bool here = d < kHere && held;
        // Built from what the player would read, so the text is rebuilt only when that changes; -1
        // stands for "here".
        const GoalKey key{static_cast<long>(i), here ? -1 : distanceShown(d)};
        if (!(key == goalKey_))
            goal_ = "Stop " + std::to_string(i + 1) + " of " + std::to_string(stops_.size()) + " - " +
                    (here ? std::string("here") : distanceText(d));
        goalKey_ = key;
        goalPlace_ = s->position();
        hasGoal_ = true;
        break;
    }
    // The finish becomes the goal once no active stop remains ahead; "win" is preferred over
    // "complete".
    if (!hasGoal_) {
        const SceneObject* finish = win_.in(scene, "win");
        if (!finish) finish = complete_.in(scene, "complete");
        if (finish) {
            const Vec3 at = finish->position();
            // The finish's place along the route is measured again only if it moved or the cache
            // was reset.
            if (!finishKnown_ || !(at == finishAt_)) {
                finishAt_ = at;
                finishAlong_ = route_.empty() ? 0.0f : route_.along(at);
                finishKnown_ = true;
            }
            // Never less than the progress, so the distance stops at 0: a finish at 500 m with
            // progress 510 m gives 0, not -10.
            const float along = route_.empty() ? 0.0f : std::max(finishAlong_, progress_);
            const float d = distanceTo(*finish, along);
            const GoalKey key{-1, distanceShown(d)};
            // The name is not part of the key, so it is compared separately.
            if (!(key == goalKey_) || finishName != goalFinish_) {
                goal_ = finishName + " - " + distanceText(d);
                goalFinish_ = finishName;
            }
            goalKey_ = key;
            goalPlace_ = finish->position();
            hasGoal_ = true;
        }
    }
    if (!hasGoal_) {
        goal_.clear();
        // An empty key makes the next goal build its line again, since the text was just cleared.
        goalKey_ = {};
    }
    if (goalText && goalText->text != goal_) goalText->text = goal_;
}

void DrivingHud::placeOnMap(SceneObject* marker, UiRect* rect, const MapFrame& frame, const Vec3& world,
                            bool clampToEdge) {
    if (!marker || !rect) return;
    const Vec3 d = world - frame.origin;
    const float w = frame.width, h = frame.height;
    // The vehicle's own position maps to the middle of the width and 80% of the height, with y
    // shrinking ahead. On a 200 by 100 map with range 160 the scale is 0.5, so a point 40 m ahead
    // lands at x 100, y 60.
    float x = w * 0.5f + dot(d, frame.right) * frame.scale, y = h * 0.8f - dot(d, frame.forward) * frame.scale;
    const bool inside = x >= 0 && x <= w && y >= 0 && y <= h;
    if (!inside && clampToEdge) {
        x = std::clamp(x, 0.0f, w);
        y = std::clamp(y, 0.0f, h);
    }
    // A clamped marker stays visible on the edge; any other is switched off once outside.
    marker->setActive(inside || clampToEdge);
    rect->offset = {x, y, 0};
}

void DrivingHud::showMap(const SceneObject& vehicle) {
    const auto* area = map ? map->get<UiRect>() : nullptr;
    if (!area) return;
    // Heading up: the vehicle sits low in the middle, its forward is up the map.
    Vec3 f = vehicle.forward();
    // Flattened and normalized again so that a slope does not shrink distances on the map.
    f = normalize(Vec3{f.x, 0, f.z});
    // Right is the heading turned a quarter: facing (0, 0, 1) gives (1, 0, 0). The scale makes
    // mapRange reach from the vehicle to the top edge.
    const MapFrame frame{vehicle.position(), f, {f.z, 0, -f.x}, area->size.x, area->size.y,
                         (area->size.y * 0.8f) / mapRange};
    MapKey key{frame, progress_, hasGoal_, goalPlace_, level_, runtime().scene().structureVersion(), found_.lookUps};
    if (key == mapKey_) return;
    std::size_t shown = 0, hint = 0;
    // Dots start half a spacing ahead: at progress 100 they stand at 110, 130, 150, until the
    // route or the dots run out.
    if (!route_.empty())
        for (float s = progress_ + kDotSpacing * 0.5f; s < route_.length() + 1 && shown < mapDots.size();
             s += kDotSpacing, ++shown)
            placeOnMap(mapDots[shown], found_.dotRects[shown], frame, route_.at(s, hint), false);
    // Leftover dots are switched off, which is all of them when there is no route.
    for (; shown < mapDots.size(); ++shown)
        if (mapDots[shown]) mapDots[shown]->setActive(false);
    if (mapGoal) {
        if (hasGoal_) placeOnMap(mapGoal, found_.goalRect, frame, goalPlace_, true);
        else mapGoal->setActive(false);
    }
    key.version = runtime().scene().structureVersion();  // the dots switched above included
    mapKey_ = key;
}

// Caches such as route_ and measured_ are not bound here, because update fills them while running.
HW_REGISTER(DrivingHud, "DrivingHud") {
    c.field("panel", &DrivingHud::panel)
        .field("speedText", &DrivingHud::speedText)
        .field("gearText", &DrivingHud::gearText)
        .field("goalText", &DrivingHud::goalText)
        .field("map", &DrivingHud::map)
        .field("mapDots", &DrivingHud::mapDots)
        .field("mapGoal", &DrivingHud::mapGoal)
        .field("mapRange", &DrivingHud::mapRange)
        .field("levels", &DrivingHud::levels)
        .field("hideWhileActive", &DrivingHud::hideWhileActive)
        .field("goalPanel", &DrivingHud::goalPanel)
        .field("goalHiddenWhileActive", &DrivingHud::goalHiddenWhileActive)
        .field("finishName", &DrivingHud::finishName);
}

}  // namespace hw

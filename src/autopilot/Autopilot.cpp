#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autopilot/Route.h"
#include "autopilot/SceneLookups.h"
#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace hw::autopilot {

namespace {

// The front-end buttons that lead from the first screen to a level of mode one, in the
// order of the screens: consent, main menu, mode one, the level.
constexpr const char* kAcceptConsent = "acceptpermission";
constexpr const char* kPlay = "Play";
constexpr const char* kModeOne = "Modebtn1";
constexpr const char* kChooseLevel = "Levels";
constexpr const char* kNextLevelPage = "NextButtonClick";
// The same for the parking levels, and the way back from a screen of the other mode or
// from another parking level: the level screen's back button; pause, then levels.
constexpr const char* kModeTwo = "Modebtn2";
constexpr const char* kChooseParkingLevel = "ModetwoLevels";
constexpr const char* kLevelScreenBack = "Backbtn";
constexpr const char* kParkingPause = "pausebtn";
constexpr const char* kParkingLevels = "levelsbtn";

constexpr float kStep = Runtime::kFixedStep;
// Past the last route point without the finish: give up after this many game seconds.
constexpr double kGiveUpAfterEnd = 10.0;
// A seek target counts as reached within this distance (ground plane, metres).
constexpr float kSeekReach = 2.5f;
// Stuck: throttle on and no motion for this long; then back up for this long.
constexpr float kStuckSeconds = 2.5f;
constexpr float kReverseSeconds = 2.0f;
// How far in front of its centre a stop trigger catches the vehicle, roughly: half a bus.
constexpr float kStopCatch = 6.0f;
// Frames between looks for stops and the finish switched on during the level.
constexpr std::uint64_t kRescanFrames = 30;
// Metres kept between the front and the traffic it stops for, and the braking it plans
// with (firmer than for corners and stops: traffic can turn up late).
constexpr float kTrafficGap = 4.0f;
constexpr float kTrafficDecel = 3.0f;
// Below this speed (m/s) the vehicle counts as stopped for traffic.
constexpr float kStandstill = 0.3f;

std::string fixed(double v, int decimals = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Rear axle (the middle of the wheels that do not steer) and wheelbase of a vehicle.
void axleOf(const VehicleController& vc, Vec3& rear, float& wheelbase) {
    Vec3 front{}, back{};
    int nf = 0, nb = 0;
    for (const WheelCollider* w : vc.wheels) {
        if (!w) continue;
        if (w->steers) {
            front += w->object().position();
            ++nf;
        } else {
            back += w->object().position();
            ++nb;
        }
    }
    if (nf == 0 || nb == 0) {
        rear = vc.object().position();
        wheelbase = 4.0f;
        return;
    }
    front *= 1.0f / static_cast<float>(nf);
    back *= 1.0f / static_cast<float>(nb);
    rear = back;
    wheelbase = std::max(1.0f, length(flat(front - back)));
}

}  // namespace

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Off: return "off";
        case Phase::Menus: return "menus";
        case Phase::Intro: return "intro";
        case Phase::Held: return "held";
        case Phase::Driving: return "driving";
        case Phase::Stopped: return "stopped";
        case Phase::Finishing: return "finishing";
        case Phase::Won: return "won";
        case Phase::Failed: return "failed";
        case Phase::GaveUp: return "gaveup";
    }
    return "?";
}

GameNames parkingNames() {
    GameNames n;
    n.levelsClass = "Controller_Script";
    n.levelsField = "all_levles";
    n.completeClass = "Controller_Script";
    n.completeDialog = "compannel";
    n.failedClass = "Controller_Script";
    n.failedDialog = "failpannel";
    n.introOperation.clear();
    n.doorOperations.clear();
    n.stopTags.clear();
    n.finishTag = "complete";
    n.levelNumberBase = 0;
    n.parking = true;
    n.goalCamera = "cameraobject";
    return n;
}

Autopilot::Autopilot(Runtime& runtime, GameNames names)
    : rt_(runtime), names_(names), transport_(std::move(names)), parkingNames_(parkingNames()) {
    hook_ = rt_.addFrameEndHook([this](Runtime&) { afterFrame(); });
}

Autopilot::~Autopilot() {
    detach();
    rt_.removeFrameEndHook(hook_);
}

void Autopilot::drive() {
    mode_ = Mode::Drive;
    phase_ = Phase::Off;  // a new job: an earlier dialog no longer ends it
    sceneLoad_ = ~0ull;  // look at the scene afresh
    afterFrame();
}

void Autopilot::play(int level) {
    if (rt_.scene().firstComponentOfClass(parkingNames_.levelsClass)) return park(level);
    wantParking_ = false;
    mode_ = Mode::Play;
    phase_ = Phase::Off;  // a new job: an earlier dialog no longer ends it
    playLevel_ = level;
    sceneLoad_ = ~0ull;
    afterFrame();
}

void Autopilot::park(int level) {
    wantParking_ = true;
    mode_ = Mode::Play;
    phase_ = Phase::Off;
    playLevel_ = level;
    sceneLoad_ = ~0ull;
    afterFrame();
}

void Autopilot::seek(std::string tag) {
    mode_ = Mode::Seek;
    phase_ = Phase::Off;  // a new job: an earlier dialog no longer ends it
    seekTag_ = std::move(tag);
    sceneLoad_ = ~0ull;
    afterFrame();
}

void Autopilot::stop() {
    if (mode_ == Mode::Off) return;
    detach();
    mode_ = Mode::Off;
    setPhase(Phase::Off, "stopped");
}

// --- between frames ------------------------------------------------------------------------

void Autopilot::afterFrame() {
    if (mode_ == Mode::Off) return;
    if (rt_.sceneLoadCount() != sceneLoad_) sceneChanged();
    if (mode_ == Mode::Off) return;
    // A player sees a screen only once it has run a frame (its start entries included).
    if (rt_.frameCount() <= sceneFrame_) return;
    // An advertisement card over the game (the window shows one until it is closed):
    // close it, as a player does.
    if (rt_.ads().interstitialShowing()) {
        rt_.ads().closeInterstitial();
        say("advertisement closed");
    }
    if (!levelReady_ && !setUpLevel()) {
        menuFrame();
        return;
    }
    if (phase_ == Phase::Menus && names_.parking) return leaveLevel();
    // The job ends with a dialog; a scene loaded after it (next, restart) is the player's.
    if (isOver(phase_)) return;
    if (SceneObject* v = vehicle()) levelFrame(*v);
}

void Autopilot::sceneChanged() {
    sceneLoad_ = rt_.sceneLoadCount();
    sceneFrame_ = rt_.frameCount();
    detach();  // a controller of a scene that is gone is not touched
    pressedThisScene_.clear();
    levelReady_ = false;
    lostTag_ = false;
    doorPressed_ = false;
    vehicleId_ = 0;
    rootId_ = finishId_ = 0;
    stops_.clear();
    served_.clear();
    path_.clear();
    pointNames_.clear();
    along_ = {};
    passedEnd_ = false;
    seekTarget_ = 0;
    visited_.clear();
    stuckSeconds_ = reverseSeconds_ = 0;
    traffic_.clear();
    waitingFor_ = 0;
    stoppedForTraffic_ = false;
    completeDialog_ = failedDialog_ = 0;
    legs_.clear();
    legState_ = {};
    legReported_ = 0;
    names_ = rt_.scene().firstComponentOfClass(parkingNames_.levelsClass) ? parkingNames_ : transport_;
    // Done with a dialog: the new scene is left alone.
    if (isOver(phase_)) mode_ = Mode::Off;
}

void Autopilot::menuFrame() {
    if (mode_ != Mode::Play) return;
    if (phase_ != Phase::Menus) setPhase(Phase::Menus, "on the way to level " + std::to_string(playLevel_));
    const std::string where = " (" + rt_.sceneName() + ")";
    if (press(kAcceptConsent, std::nullopt, "consent accepted" + where)) return;
    if (press(kPlay, std::nullopt, "main menu: play" + where)) return;
    if (!wantParking_) {
        if (press(kModeOne, std::nullopt, "mode one" + where)) return;
        if (press(kChooseLevel, playLevel_, "level " + std::to_string(playLevel_) + " chosen" + where)) return;
        turnLevelPage(kChooseLevel, where);
        return;
    }
    if (press(kModeTwo, std::nullopt, "mode two" + where)) return;
    if (press(kChooseParkingLevel, playLevel_, "parking level " + std::to_string(playLevel_) + " chosen" + where))
        return;
    if (turnLevelPage(kChooseParkingLevel, where)) return;
    // The level screen of the other mode: back to the mode screen.
    if (!buttonFor(rt_.scene(), kChooseLevel)) return;
    press(kLevelScreenBack, std::nullopt, "level screen of the other mode: back" + where);
}

bool Autopilot::turnLevelPage(std::string_view chooseOperation, const std::string& where) {
    // On the level screen (some level's button is there), the wanted one not chosen yet
    // and not on this page (levels 6 to 10 are on the second): the next page.
    if (!buttonFor(rt_.scene(), chooseOperation)) return false;
    if (contains(pressedThisScene_, std::string(chooseOperation) + " " + std::to_string(playLevel_))) return true;
    press(kNextLevelPage, std::nullopt, "level screen: next page" + where, false);
    return true;
}

void Autopilot::leaveLevel() {
    if (phase_ != Phase::Menus) setPhase(Phase::Menus, "on the way to parking level " + std::to_string(playLevel_));
    if (press(kParkingPause, std::nullopt, "another parking level is set up: paused")) return;
    press(kParkingLevels, std::nullopt, "to the level screen");
}

bool Autopilot::setUpLevel() {
    const Scene& scene = rt_.scene();
    // Whether a level and its vehicle are there is a matter of the scene's structure:
    // while it stays as it was when none was found, none is (menu frames would walk the
    // whole scene by name every frame otherwise).
    const std::pair<std::uint64_t, std::uint64_t> seen{rt_.sceneLoadCount(), scene.structureVersion()};
    if (seen == noLevelAt_) return false;
    SceneObject* root = nullptr;
    int number = 0;
    if (Component* levels = scene.firstComponentOfClass(names_.levelsClass)) {
        auto roots = objectsIn(*levels, names_.levelsField);
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] && roots[i]->activeInHierarchy()) {
                root = roots[i];
                number = static_cast<int>(i) + names_.levelNumberBase;
                break;
            }
    } else if (SceneObject* route = scene.findByName("Route"); route && route->parent()) {
        root = route->parent();  // a scene without the level controller: its one route
    }
    SceneObject* v = root ? vehicle() : nullptr;
    if (!root || !v) {
        noLevelAt_ = seen;
        return false;
    }
    if (names_.parking && mode_ == Mode::Play && number != playLevel_) {
        leaveLevel();
        return true;  // not this one: no set-up, the menus take over after the scene change
    }

    report_ = {};
    report_.level = number;
    report_.root = root->path();
    report_.startTime = rt_.time();
    report_.startFrame = rt_.frameCount();
    levelReady_ = true;

    std::string error;
    auto route = readRoute(*root, error);
    if (!route && mode_ == Mode::Seek) route = Route{};  // seeking needs no route
    if (!route) {
        say(levelLabel() + ": no route to follow: " + error);
        setPhase(Phase::GaveUp, levelLabel() + " gave up");
        return true;
    }
    path_.push_back(v->position());
    for (const auto& p : *route) {
        path_.push_back(p.position);
        pointNames_.push_back(p.name);
    }
    if (names_.parking)
        if (auto* vc = v->get<VehicleController>()) {
            Vec3 rear;
            float wheelbase = 0;
            axleOf(*vc, rear, wheelbase);
            legs_ = splitLegs(rear, *route);
        }
    rootId_ = root->id();
    findLevelObjects();
    auto dialogOf = [&](const std::string& cls, const std::string& field) -> ObjectId {
        Component* c = scene.firstComponentOfClass(cls);
        SceneObject* d = c ? objectIn(*c, field) : nullptr;
        return d ? d->id() : 0;
    };
    completeDialog_ = dialogOf(names_.completeClass, names_.completeDialog);
    failedDialog_ = dialogOf(names_.failedClass, names_.failedDialog);
    say(levelLabel() + ": " + std::to_string(route->size()) + " route points, " + std::to_string(stops_.size()) +
        " stops, vehicle " + v->name() + " at " + at(v->position()));
    setPhase(Phase::Intro, levelLabel() + " set up");
    attach(*v);
    return true;
}

void Autopilot::findLevelObjects() {
    const Scene& scene = rt_.scene();
    SceneObject* root = scene.find(rootId_);
    if (!root) return;
    for (const auto& tag : names_.stopTags)
        for (SceneObject* s : scene.findAllWithTag(tag))
            if (s->isDescendantOf(*root) && std::find(stops_.begin(), stops_.end(), s->id()) == stops_.end())
                stops_.push_back(s->id());
    if (!finishId_)
        for (SceneObject* f : scene.findAllWithTag(names_.finishTag))
            if (f->isDescendantOf(*root)) {
                finishId_ = f->id();
                break;
            }
}

void Autopilot::levelFrame(SceneObject& v) {
    const Scene& scene = rt_.scene();
    report_.endPosition = v.position();
    // Stops and the finish may be switched on as the level goes: look again now and then.
    if (rt_.frameCount() % kRescanFrames == 0) findLevelObjects();
    if (dialogShown(completeDialog_)) {
        report_.endTime = rt_.time();
        report_.endFrame = rt_.frameCount();
        detach();
        setPhase(Phase::Won, levelLabel() + " won: win dialog after " + fixed(levelSeconds()) + " s of game time");
        return;
    }
    if (dialogShown(failedDialog_)) {
        report_.endTime = rt_.time();
        report_.endFrame = rt_.frameCount();
        detach();
        setPhase(Phase::Failed, levelLabel() + " lost: failure dialog after " + fixed(levelSeconds()) + " s at " +
                                    at(v.position()));
        return;
    }
    if (names_.parking) return parkingFrame(v);
    if (v.tag() != names_.playerTag) {
        SceneObject* finish = finishId_ ? scene.find(finishId_) : nullptr;
        if (phase_ != Phase::Finishing && !lostTag_ && (!finish || !finish->activeInHierarchy()) && finishId_) {
            finishReached(v, "finish");
        } else if (phase_ != Phase::Finishing && !lostTag_) {
            lostTag_ = true;
            say(levelLabel() + ": the vehicle is no longer \"" + names_.playerTag + "\" at " + at(v.position()) +
                " (" + fixed(levelSeconds()) + " s)");
        }
        return;
    }

    // The level-intro panel is up at the start, until its button is used.
    if (phase_ == Phase::Intro || phase_ == Phase::Held)
        press(names_.introOperation, std::nullopt, levelLabel() + ": level-intro panel dismissed");

    const RigidBody* rb = v.get<RigidBody>();
    if (rb && rb->isKinematic) {
        if (phase_ != Phase::Held) setPhase(Phase::Held, "vehicle held (cut-scene), waiting");
    } else if (rb && rb->freezeAll) {
        if (phase_ != Phase::Stopped) {
            // The stop whose trigger holds the vehicle: the nearest one.
            SceneObject* nearest = nullptr;
            for (ObjectId id : stops_)
                if (SceneObject* s = scene.find(id); s && s->activeInHierarchy() &&
                    (!nearest || distance(s->position(), v.position()) < distance(nearest->position(), v.position())))
                    nearest = s;
            if (nearest) served_.insert(nearest->id());
            ++report_.stops;
            doorPressed_ = false;
            std::string name = nearest ? nearest->path() : "a stop";
            report_.route.push_back("stop " + std::to_string(report_.stops) + " " + name + " at " +
                                    fixed(levelSeconds()) + " s " + at(v.position()));
            setPhase(Phase::Stopped, "stop reached: " + name + " (stop " + std::to_string(report_.stops) +
                                         ") at " + fixed(levelSeconds()) + " s");
        }
        if (!doorPressed_)
            for (const auto& op : names_.doorOperations)
                if (press(op, std::nullopt, "button pressed: " + op, false)) {
                    doorPressed_ = true;
                    report_.buttons.push_back(op);
                    break;
                }
    } else {
        if (phase_ == Phase::Stopped)
            setPhase(Phase::Driving, "vehicle free at " + fixed(levelSeconds()) + " s, driving on");
        else if (phase_ != Phase::Driving)
            setPhase(Phase::Driving, "driving " + levelLabel());
    }

    if (mode_ == Mode::Seek) pickSeekTarget(v);
    if (phase_ == Phase::Driving && passedEnd_ && rt_.time() - passedEndAt_ > kGiveUpAfterEnd) {
        detach();
        setPhase(Phase::GaveUp, "finish not reached: past the last route point " +
                                    (pointNames_.empty() ? std::string() : pointNames_.back()) + " at " +
                                    at(v.position()));
    }
}

void Autopilot::finishReached(const SceneObject& v, const char* what) {
    report_.finishTime = rt_.time();
    report_.finishFrame = rt_.frameCount();
    report_.route.push_back(std::string(what) + " at " + fixed(levelSeconds()) + " s " + at(v.position()));
    setPhase(Phase::Finishing, "finish reached: " + levelLabel() + " in " + fixed(levelSeconds()) +
                                   " s of game time (" +
                                   std::to_string(report_.finishFrame - report_.startFrame) + " frames)");
}

void Autopilot::parkingFrame(SceneObject& v) {
    const RigidBody* rb = v.get<RigidBody>();
    if (rb && rb->isKinematic) {
        // The car stands frozen: in the goal, or by its third touch.
        if (phase_ == Phase::Finishing) return;
        Component* ctl = rt_.scene().firstComponentOfClass(names_.levelsClass);
        SceneObject* goalCamera = ctl ? objectIn(*ctl, names_.goalCamera) : nullptr;
        if (goalCamera && goalCamera->activeInHierarchy()) {
            finishReached(v, "goal");
        } else {
            setPhase(Phase::Finishing, levelLabel() + ": the car is frozen at " + at(v.position()) + " (" +
                                           fixed(levelSeconds()) + " s)");
        }
        return;
    }
    if (phase_ != Phase::Driving) setPhase(Phase::Driving, "parking " + levelLabel());
    if (mode_ == Mode::Seek) return pickSeekTarget(v);
    if (legState_.leg != legReported_ && legState_.leg < legs_.size()) {
        legReported_ = legState_.leg;
        const Leg& leg = legs_[legState_.leg];
        const std::string point = leg.firstPoint < pointNames_.size() ? pointNames_[leg.firstPoint] : "?";
        const std::string line = (leg.reverse ? "reversing to " : "forwards to ") + point + " at " +
                                 fixed(levelSeconds()) + " s " + at(v.position());
        report_.route.push_back(line);
        say(line);
    }
    if (legState_.passedEnd && !passedEnd_) {
        passedEnd_ = true;
        passedEndAt_ = rt_.time();
    }
    if (passedEnd_ && rt_.time() - passedEndAt_ > kGiveUpAfterEnd) {
        detach();
        setPhase(Phase::GaveUp, "goal not reached: past the last route point " +
                                    (pointNames_.empty() ? std::string() : pointNames_.back()) + " at " +
                                    at(v.position()));
    }
}

SceneObject* Autopilot::vehicle() {
    const Scene& scene = rt_.scene();
    if (vehicleId_)
        if (SceneObject* v = scene.find(vehicleId_); v && v->activeInHierarchy()) return v;
    for (SceneObject* o : scene.findAllWithTag(names_.playerTag))
        if (o->get<VehicleController>()) {
            vehicleId_ = o->id();
            return o;
        }
    return nullptr;
}

void Autopilot::attach(SceneObject& v) {
    auto* vc = v.get<VehicleController>();
    if (!vc || vc == attached_) return;
    if (const auto* box = v.get<BoxCollider>(); box && !box->isTrigger)
        frontOffset_ = box->center.z + 0.5f * box->size.z * v.localScale().z;
    detach();
    attached_ = vc;
    attachedLoad_ = rt_.sceneLoadCount();
    vc->externalDriver = [this](VehicleController& c) { return control(c); };
}

void Autopilot::detach() {
    // The controller went with its scene when another one has been loaded since.
    if (attached_ && attachedLoad_ == rt_.sceneLoadCount()) attached_->externalDriver = nullptr;
    attached_ = nullptr;
}

// --- every physics step ------------------------------------------------------------------------

VehicleInput Autopilot::control(VehicleController& vc) {
    VehicleInput hold;
    hold.brake = 1;
    if (phase_ != Phase::Driving) return hold;
    Vec3 rear;
    float wheelbase = 4;
    axleOf(vc, rear, wheelbase);
    if (names_.parking && mode_ != Mode::Seek)
        return followLegs(legs_, legState_, rear, vc.object().forward(), vc.forwardSpeed(), wheelbase,
                          vc.steerLockNow(), parkingLimits_);
    VehicleInput in = mode_ == Mode::Seek ? chase(vc, rear, wheelbase) : followRoute(vc, rear, wheelbase);

    // Stuck against something: back up a little with the wheels turned the other way.
    const float speed = vc.forwardSpeed();
    if (reverseSeconds_ > 0) {
        reverseSeconds_ -= kStep;
        return {-0.6f, 0.0f, -in.steer};
    }
    if (in.throttle > 0.3f && std::fabs(speed) < 0.3f) {
        stuckSeconds_ += kStep;
        if (stuckSeconds_ > kStuckSeconds) {
            stuckSeconds_ = 0;
            reverseSeconds_ = kReverseSeconds;
            say("stuck at " + at(vc.object().position()) + ", backing up");
        }
    } else {
        stuckSeconds_ = 0;
    }
    return in;
}

VehicleInput Autopilot::followRoute(VehicleController& vc, const Vec3& rear, float wheelbase) {
    SceneObject& v = vc.object();
    const float speed = vc.forwardSpeed();
    if (path_.size() < 2) return {0, 1, 0};
    const PathPosition before = along_;
    along_ = locate(path_, along_, v.position());
    for (std::size_t k = before.segment + 1; k <= along_.segment; ++k)
        report_.route.push_back(pointNames_[k - 1] + " at " + fixed(levelSeconds()) + " s " + at(v.position()));
    const bool atEnd = along_.segment + 2 == path_.size() && along_.t >= 1.0f;
    if (atEnd && !passedEnd_) {
        passedEnd_ = true;
        passedEndAt_ = rt_.time();
        report_.route.push_back(pointNames_.back() + " at " + fixed(levelSeconds()) + " s " + at(v.position()));
    }
    if (passedEnd_) return {0, 1, 0};

    const float lookahead = std::clamp(6.0f + 0.5f * std::fabs(speed), 6.0f, 16.0f);
    const Vec3 target = pointAhead(path_, along_, lookahead);
    const DrivingLimits plan = limitsFor(limits, vc);
    const float wanted =
        std::min({pathSpeed(path_, along_, plan, roadPlan_), stopSpeedLimit(v, plan), trafficSpeedLimit(vc, plan)});
    VehicleInput in = speedInput(speed, wanted);
    in.steer = pursuitSteer(rear, v.forward(), target, wheelbase, vc.steerLockNow());
    return in;
}

VehicleInput Autopilot::chase(VehicleController& vc, const Vec3& rear, float wheelbase) {
    SceneObject& v = vc.object();
    SceneObject* target = seekTarget_ ? rt_.scene().find(seekTarget_) : nullptr;
    if (!target) return {0, 1, 0};
    // A moving target is met where it will be: led by its velocity over the time to get
    // there (a few seconds at most), and chased faster than it drives.
    const DrivingLimits plan = limitsFor(limits, vc);
    Vec3 aim = target->position();
    float chaseSpeed = plan.cruise * 0.6f;
    if (const auto* rb = target->get<RigidBody>(); rb && length(flat(rb->velocity)) > 0.5f) {
        const float lead = std::min(3.0f, length(flat(aim - v.position())) / std::max(4.0f, vc.forwardSpeed()));
        aim += flat(rb->velocity) * lead;
        chaseSpeed = plan.cruise;
    }
    VehicleInput in = speedInput(vc.forwardSpeed(), chaseSpeed);
    in.steer = pursuitSteer(rear, v.forward(), aim, wheelbase, vc.steerLockNow());
    return in;
}

float Autopilot::stopSpeedLimit(const SceneObject& v, const DrivingLimits& plan) const {
    float limit = plan.cruise;
    for (ObjectId id : stops_) {
        if (served_.count(id)) continue;
        const SceneObject* s = rt_.scene().find(id);
        if (!s || !s->activeInHierarchy()) continue;
        Vec3 to = flat(s->position() - v.position());
        if (dot(to, flat(v.forward())) < 0) continue;  // behind
        limit = std::min(limit, approachSpeed(plan.stopSpeed, length(to) - kStopCatch, plan.decel));
    }
    return limit;
}

float Autopilot::trafficSpeedLimit(const VehicleController& vc, const DrivingLimits& plan) {
    const SceneObject& v = vc.object();
    Watch watch;
    watch.length = 2.0f * frontOffset_;
    watch.speed = vc.forwardSpeed();
    // Vehicles that cannot come near the route within the horizon are left out before
    // their waypoints are read.
    RouteAhead& route = routeAhead_;
    routeAhead(path_, along_, frontOffset_ + watch.lookAhead, route);
    const auto& movers = traffic_.around(rt_.scene(), names_.trafficTag, v.position(),
                                         frontOffset_ + watch.lookAhead + 30.0f, 80.0f, runnerNames_,
                                         [&](const Mover& m) { return mayBlock(m, route, watch); });
    const Blocked block = firstBlock(route, frontOffset_, movers, watch, blockScratch_);
    const float speed = vc.forwardSpeed();
    if (block.clear()) {
        if (waitingFor_ && stoppedForTraffic_) say("way clear at " + fixed(levelSeconds()) + " s, driving on");
        waitingFor_ = 0;
        stoppedForTraffic_ = false;
        return plan.cruise;
    }
    const float limit = approachSpeed(0, block.distance - kTrafficGap, kTrafficDecel);
    if (limit < speed && block.by != waitingFor_) {
        waitingFor_ = block.by;
        const SceneObject* other = rt_.scene().find(block.by);
        say("traffic ahead: " + (other ? other->path() : std::string("a vehicle")) + " " +
            fixed(block.distance, 1) + " m ahead at " + fixed(levelSeconds()) + " s, slowing");
    }
    if (waitingFor_ && !stoppedForTraffic_ && std::fabs(speed) < kStandstill) {
        stoppedForTraffic_ = true;
        say("stopped for traffic at " + at(v.position()) + ", waiting");
    }
    return limit;
}

void Autopilot::pickSeekTarget(const SceneObject& v) {
    const Scene& scene = rt_.scene();
    SceneObject* current = seekTarget_ ? scene.find(seekTarget_) : nullptr;
    if (current && current->activeInHierarchy() && length(flat(current->position() - v.position())) > kSeekReach)
        return;
    if (current) visited_.push_back(current->id());
    auto candidates = scene.findAllWithTag(seekTag_);
    auto pick = [&]() -> SceneObject* {
        SceneObject* best = nullptr;
        for (SceneObject* o : candidates) {
            if (std::find(visited_.begin(), visited_.end(), o->id()) != visited_.end()) continue;
            if (!best || distance(o->position(), v.position()) < distance(best->position(), v.position())) best = o;
        }
        return best;
    };
    SceneObject* next = pick();
    if (!next && !visited_.empty()) {
        // All visited: go round again, but not straight back to the one just reached.
        ObjectId last = visited_.back();
        visited_ = {last};
        next = pick();
    }
    seekTarget_ = next ? next->id() : 0;
    if (next) say("seeking " + next->path() + " (\"" + seekTag_ + "\") at " + at(next->position()));
}

// --- helpers ---------------------------------------------------------------------------------

bool Autopilot::dialogShown(ObjectId dialog) const {
    SceneObject* d = dialog ? rt_.scene().find(dialog) : nullptr;
    return d && d->activeInHierarchy();
}

bool Autopilot::press(std::string_view operation, std::optional<int> argument, const std::string& why,
                      bool oncePerScene) {
    std::string key(operation);
    if (argument) key += " " + std::to_string(*argument);
    if (oncePerScene && contains(pressedThisScene_, key)) return false;
    Button* b = buttonFor(rt_.scene(), operation, argument);
    if (!b) return false;
    if (oncePerScene) pressedThisScene_.push_back(key);
    const std::string path = b->object().path();
    b->press();
    say(why + " [pressed " + path + " -> " + key + "]");
    return true;
}

void Autopilot::setPhase(Phase phase, const std::string& line) {
    phase_ = phase;
    if (!line.empty()) say(line);
}

void Autopilot::say(const std::string& line) {
    std::string text = "autopilot: " + line;
    rt_.log().line(text);
    if (onLine) onLine(text);
}

std::string Autopilot::levelLabel() const {
    return report_.level ? "level " + std::to_string(report_.level) : "level " + report_.root;
}

std::string Autopilot::at(const Vec3& p) const {
    return "(" + fixed(p.x, 1) + ", " + fixed(p.y, 1) + ", " + fixed(p.z, 1) + ")";
}

double Autopilot::levelSeconds() const { return rt_.time() - report_.startTime; }

std::string Autopilot::status() const {
    std::string s = phaseName(phase_);
    if (report_.root.empty()) return s;
    s += " " + levelLabel();
    if (auto t = report_.secondsToFinish()) s += " finish " + fixed(*t) + " s";
    if (report_.endTime) s += " dialog " + fixed(*report_.endTime - report_.startTime) + " s";
    s += " stops " + std::to_string(report_.stops) + " at " + at(report_.endPosition);
    return s;
}

}  // namespace hw::autopilot

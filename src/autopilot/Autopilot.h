#pragma once
// The autopilot: plays the game as a player would. On the front-end screens it presses
// the buttons that lead to a level; in a level it dismisses the level-intro panel with
// its button, drives the player vehicle along the level's route through the vehicle
// controller's own inputs (throttle, brake, steering), slows for the stops and stops for
// the traffic on its way until it is clear (TrafficWatch), presses the
// door button that appears when the vehicle is held at a stop, waits until the vehicle
// is free, and drives into the finish trigger. It never moves the vehicle or raises a
// contact itself. It acts between frames (a frame-end hook of the runtime) and in the
// vehicle's physics steps (the controller's external driver), so it runs under the
// console, the headless loop and the window alike.
//
// In the parking scene it drives the car along the level's route forwards and in reverse
// (ParkingLegs) into the goal bay, and waits for the complete panel.
//
// It reaches game components only through the registry, by class, field and operation
// name (GameNames), and reports what it does as plain log lines "autopilot: ...".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "autopilot/ParkingLegs.h"
#include "autopilot/PathGeometry.h"
#include "autopilot/SpeedPlan.h"
#include "autopilot/TrafficWatch.h"
#include "platform/SceneObject.h"

namespace hw {
class Runtime;
class VehicleController;
}  // namespace hw

namespace hw::autopilot {

enum class Phase {
    Off,        ///< not started, or stopped
    Menus,      ///< on the front-end screens, on the way to the level
    Intro,      ///< the level is set up; waiting to drive
    Held,       ///< the vehicle is held (kinematic) by a cut-scene
    Driving,
    Stopped,    ///< frozen at a stop; the door button is pressed, waiting to be freed
    Finishing,  ///< in the finish trigger; waiting for the win dialog
    Won,        ///< the win dialog is shown
    Failed,     ///< the failure dialog is shown
    GaveUp,     ///< the end of the route passed without reaching the finish
};

const char* phaseName(Phase phase);
/// The drive is over: won, failed or given up.
inline bool isOver(Phase phase) { return phase == Phase::Won || phase == Phase::Failed || phase == Phase::GaveUp; }

/// The names through which the autopilot reads the game. The defaults are the game's;
/// tests of the driver alone use their own small stand-ins.
struct GameNames {
    std::string levelsClass = "uiButtons";  ///< the level controller ...
    std::string levelsField = "Levels";     ///< ... and its per-level roots
    std::string completeClass = "gameComplete";
    std::string completeDialog = "diaComplete";
    std::string failedClass = "gameFailed";
    std::string failedDialog = "diaFailed";
    std::string introOperation = "offSprite";
    std::vector<std::string> doorOperations{"DOBus", "CloseBus"};
    std::vector<std::string> stopTags{"dooropen", "doorclose"};
    std::string finishTag = "win";
    std::string playerTag = "Player";
    std::string trafficTag = "traffic";  ///< the other vehicles on the road
    /// Level number of the first entry of the level roots (entry 0 is level 1).
    int levelNumberBase = 1;
    /// A parking scene: the car freezes at the goal, where the level controller's
    /// `goalCamera` field comes on; routes may reverse.
    bool parking = false;
    std::string goalCamera;
};

/// The names of the parking scene: Controller_Script's level roots (entry n is level n),
/// its complete and fail panels and its goal camera.
GameNames parkingNames();

/// What happened in the level driven last.
struct LevelReport {
    int level = 0;                ///< 1-based index among the level roots; 0 when not known
    std::string root;             ///< path of the level's root object
    double startTime = 0;         ///< game seconds when the level was found set up
    std::uint64_t startFrame = 0;
    std::optional<double> finishTime;  ///< entered the finish trigger
    std::uint64_t finishFrame = 0;
    std::optional<double> endTime;     ///< win or failure dialog shown
    std::uint64_t endFrame = 0;
    int stops = 0;
    std::vector<std::string> buttons;  ///< operations of the buttons pressed, in order
    std::vector<std::string> route;    ///< one line per route point passed and per stop
    Vec3 endPosition{};

    /// Game seconds from the start to the finish trigger (nullopt before).
    std::optional<double> secondsToFinish() const {
        return finishTime ? std::optional(*finishTime - startTime) : std::nullopt;
    }
};

class Autopilot {
public:
    explicit Autopilot(Runtime& runtime, GameNames names = {});
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Drives the level of the loaded scene (or of the next level scene loaded).
    void drive();
    /// From the front-end screen shown now to level `level` of mode one, then drives it;
    /// in the parking scene, to parking level `level` (as park).
    void play(int level);
    /// From the screen shown now (a front-end screen or the parking scene) to parking
    /// level `level`, then parks in it.
    void park(int level);
    /// Drives at the active objects tagged `tag`, nearest first, each in turn (and again
    /// once all were visited): to lose a level on purpose.
    void seek(std::string tag);
    /// Stops; the vehicle gets its player controls back.
    void stop();

    Phase phase() const { return phase_; }
    const LevelReport& report() const { return report_; }
    /// One line: phase, level, times, position.
    std::string status() const;

    /// Every line the autopilot logs also goes here (the demo prints them as progress).
    std::function<void(const std::string&)> onLine;
    DrivingLimits limits;

private:
    enum class Mode { Off, Drive, Play, Seek };

    void afterFrame();
    void sceneChanged();
    void menuFrame();
    /// On the level screen without the wanted level's button: turns to the next page.
    /// False when this is not the level screen of `chooseOperation`.
    bool turnLevelPage(std::string_view chooseOperation, const std::string& where);
    /// In the parking scene on another level than the one wanted: pause, then levels.
    void leaveLevel();
    void parkingFrame(SceneObject& vehicle);
    /// Records the finish (`what`: "finish" or "goal") and says so.
    void finishReached(const SceneObject& vehicle, const char* what);
    bool setUpLevel();
    void levelFrame(SceneObject& vehicle);
    SceneObject* vehicle();
    void attach(SceneObject& vehicle);
    void detach();
    VehicleInput control(VehicleController& vc);
    VehicleInput followRoute(VehicleController& vc, const Vec3& rearAxle, float wheelbase);
    VehicleInput chase(VehicleController& vc, const Vec3& rearAxle, float wheelbase);
    float stopSpeedLimit(const SceneObject& vehicle, const DrivingLimits& plan) const;
    /// The speed from which the vehicle can still stop short of the traffic on its way.
    float trafficSpeedLimit(const VehicleController& vc, const DrivingLimits& plan);
    void pickSeekTarget(const SceneObject& vehicle);
    void findLevelObjects();
    bool dialogShown(ObjectId dialog) const;
    /// Presses the usable button bound to `operation`; a front-end or intro button at
    /// most once per scene (a door button once per stop: the caller keeps count).
    bool press(std::string_view operation, std::optional<int> argument, const std::string& why,
               bool oncePerScene = true);
    void setPhase(Phase phase, const std::string& line = {});
    void say(const std::string& line);
    std::string levelLabel() const;
    std::string at(const Vec3& p) const;
    double levelSeconds() const;

    Runtime& rt_;
    GameNames names_;           ///< of the scene shown: transport_ or parkingNames_
    GameNames transport_;
    GameNames parkingNames_;
    bool wantParking_ = false;  ///< the level to play is a parking level
    int hook_ = 0;
    Mode mode_ = Mode::Off;
    Phase phase_ = Phase::Off;
    int playLevel_ = 1;
    std::string seekTag_;

    std::uint64_t sceneLoad_ = ~0ull;
    std::pair<std::uint64_t, std::uint64_t> noLevelAt_{~0ull, ~0ull};
    double lockedSince_ = -1;  // real time the wanted level's button was first seen locked  // (scene load, structure) with no level found
    std::uint64_t sceneFrame_ = 0;  ///< frame count when the scene was first seen
    std::vector<std::string> pressedThisScene_;
    bool levelReady_ = false;
    bool lostTag_ = false;
    bool doorPressed_ = false;
    LevelReport report_;

    ObjectId vehicleId_ = 0;
    VehicleController* attached_ = nullptr;
    std::uint64_t attachedLoad_ = 0;
    ObjectId rootId_ = 0;
    ObjectId finishId_ = 0;
    ObjectId completeDialog_ = 0, failedDialog_ = 0;
    std::vector<ObjectId> stops_;
    std::unordered_set<ObjectId> served_;
    Polyline path_;
    std::vector<std::string> pointNames_;  ///< names of path_[1..]
    PathPosition along_;
    RoadPlan roadPlan_;  ///< path_'s leg lengths and corner speeds
    bool passedEnd_ = false;
    double passedEndAt_ = 0;

    ObjectId seekTarget_ = 0;
    std::vector<ObjectId> visited_;

    float frontOffset_ = 5.0f;   ///< metres from the vehicle's centre to its front
    TrafficList traffic_;        ///< the vehicles it watches, kept between steps
    RunnerNames runnerNames_;    ///< how it reads their waypoint runners (made once, not every step)
    RouteAhead routeAhead_;      ///< the stretch of route it watches (room kept)
    BlockScratch blockScratch_;
    ObjectId waitingFor_ = 0;    ///< the vehicle it slowed for, while it does
    bool stoppedForTraffic_ = false;

    float stuckSeconds_ = 0;
    float reverseSeconds_ = 0;

    std::vector<Leg> legs_;
    LegState legState_;
    std::size_t legReported_ = 0;
    ParkingLimits parkingLimits_;
};

}  // namespace hw::autopilot

#pragma once
// The driving HUD: speed in km/h and the gear of the player vehicle, the level's goal as
// a line of text with the distance along the route ("Stop 2 of 3 - 240 m", "Stop 2 of 3
// - here" while standing at it, "Finish - 1.2 km"), and a small heading-up map whose dots show where the route goes next, with a
// marker at the next goal. It reads the active level's authored route and its stop and
// finish triggers; a scene without a route (the proving ground) gets straight-line
// distances and no dots. The HUD's panel is hidden while no vehicle is "Player" (won,
// failed), while the game is frozen (pause, end dialogs) and while any object of
// `hideWhileActive` (the level-intro panel, dialogs) is up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/KeptTagFind.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "transport/RouteProgress.h"

namespace hw {

class Scene;
class Text;
class UiRect;

class DrivingHud : public Behaviour {
public:
    SceneObject* panel = nullptr;        ///< shown and hidden as a whole
    Text* speedText = nullptr;
    Text* gearText = nullptr;
    Text* goalText = nullptr;
    SceneObject* map = nullptr;          ///< the map's rectangle; dots and marker inside it
    std::vector<SceneObject*> mapDots;
    SceneObject* mapGoal = nullptr;
    float mapRange = 160;                ///< metres from the vehicle to the top of the map
    std::vector<SceneObject*> levels;    ///< level roots; the active one is played
    std::vector<SceneObject*> hideWhileActive;
    SceneObject* goalPanel = nullptr;    ///< the goal line's box
    /// Messages shown where the goal line stands: the box steps aside while one is up.
    std::vector<SceneObject*> goalHiddenWhileActive;
    std::string finishName = "Finish";   ///< what the goal line calls the last goal

    void update() override;

    /// The goal line as shown now ("" when there is no goal).
    const std::string& goal() const { return goal_; }
    /// Drops every value kept from the last frame (what was found by tag, the texts and
    /// markers as last written): the next update works everything out afresh.
    void forget();

private:
    struct Stop {
        ObjectId id;
        float along;
    };
    void findLevel();
    bool hidden(const SceneObject* vehicle) const;
    void showGoalPanel();
    void showGoal(const SceneObject& vehicle);
    // The map's frame this frame, worked out once for all its markers: heading up, the
    // vehicle low in the middle.
    struct MapFrame {
        Vec3 origin, forward, right;
        float width, height, scale;
        bool operator==(const MapFrame&) const = default;
    };
    void showMap(const SceneObject& vehicle);
    void placeOnMap(SceneObject* dot, UiRect* rect, const MapFrame& frame, const Vec3& world, bool clampToEdge);
    // The markers' rectangles, looked for again only when the scene's structure (or the
    // list of markers) changes.
    void lookUp();

    struct Found {
        const Scene* scene = nullptr;
        std::uint64_t version = ~0ull;
        std::vector<SceneObject*> dots;  ///< mapDots as their rectangles were found for
        std::vector<UiRect*> dotRects;
        SceneObject* goalMarker = nullptr;
        UiRect* goalRect = nullptr;
        std::uint64_t lookUps = 0;  ///< how many times all this was looked for
    };
    Found found_;
    KeptTagFind player_, win_, complete_;  ///< the finish is "win", else "complete"
    // The speed and gear as last written, and the texts they were written to.
    struct Shown {
        const Text* speedText = nullptr;
        const Text* gearText = nullptr;
        int kmh = 0, gear = 0;
    };
    Shown shown_;
    // Where the progress was last measured from (the vehicle stands still between physics
    // steps and at stops: measured again it gives the same), and what the map was last
    // drawn from: drawn again only when any of it differs.
    struct Measured {
        bool known = false;
        Vec3 at{};
        std::size_t segment = 0;  ///< segment_ as that measure left it
        float progress = 0;
    };
    Measured measured_;
    struct MapKey {
        MapFrame frame{};
        float progress = 0;
        bool hasGoal = false;
        Vec3 goal{};
        const SceneObject* level = nullptr;
        std::uint64_t version = ~0ull;  ///< the scene's structure after drawing
        std::uint64_t lookUps = 0;      ///< of the markers drawn
        bool operator==(const MapKey&) const = default;
    };
    MapKey mapKey_;

    SceneObject* level_ = nullptr;
    RouteProgress route_;
    std::vector<Stop> stops_;
    std::size_t segment_ = 0;
    float progress_ = 0;  ///< the vehicle's metres along the route
    std::string goal_;
    // What the goal line shows (which goal, and the shown distance or -1 for "here"): the
    // line is built again only when this moves. {-2, 0} is no goal.
    struct GoalKey {
        long goal = -2;
        long shown = 0;
        bool operator==(const GoalKey&) const = default;
    };
    GoalKey goalKey_;
    std::string goalFinish_;
    Vec3 goalPlace_{};
    bool hasGoal_ = false;
    // The finish's metres along the route, worked out again only when it stands elsewhere
    // (a look-up along the whole route each frame otherwise).
    Vec3 finishAt_{};
    float finishAlong_ = 0;
    bool finishKnown_ = false;
};

}  // namespace hw

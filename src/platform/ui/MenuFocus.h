#pragma once
// Keyboard and controller focus in menus and dialogs. The buttons a player could tap
// (active, interactable, and the top-most thing at their centre: nothing lies over them)
// are the ones the focus visits. Arrows and the D-pad move it to the nearest such button
// in that direction; Enter, Space and the controller's A press the focused button. The
// focus shows once a menu key is used and hides when the pointer is.
//
// While the player drives (a vehicle tagged "Player" is in play, game time runs and no
// full-screen panel lies over the level) the arrows steer and do not move the focus; a
// dialog that freezes the level, or a panel over it, brings them back to the focus.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Input.h"
#include "platform/ui/UiLayout.h"

namespace hw {

class Runtime;
class Scene;

/// The buttons a tap could reach on `canvas`, in draw order, with their rectangles.
struct FocusTarget {
    Button* button = nullptr;
    ScreenRect rect;
    const Canvas* canvas = nullptr;  ///< the root canvas it is drawn on
};
std::vector<FocusTarget> reachableButtons(const Scene& scene, const CanvasSize& canvas);

/// The target nearest to `from` in the direction (dx, dy) (one of them 0, the other
/// ±1); nullopt when nothing lies that way.
std::optional<std::size_t> nearestInDirection(const std::vector<FocusTarget>& targets, const ScreenRect& from,
                                              int dx, int dy);

/// A panel covers the whole canvas and takes presses: the level beneath is not in play.
bool fullScreenPanelUp(const Scene& scene, const CanvasSize& canvas);

class MenuFocus {
public:
    /// Once a frame after the input is read and before the scene's updates: moves the
    /// focus or presses the focused button, and takes the keys it used from the frame.
    void update(Runtime& runtime);

    /// The focused button's object while the focus shows, else nullptr.
    SceneObject* shown(const Scene& scene) const;
    bool visible() const { return visible_; }
    /// The pointer was used: the focus hides until a menu key is pressed again.
    void hide() { visible_ = false; }

private:
    std::uint64_t focused_ = 0;  ///< ObjectId of the focused button's object; 0 none
    ScreenRect lastRect_;        ///< where it was, to find a neighbour when it goes
    bool visible_ = false;
};

}  // namespace hw

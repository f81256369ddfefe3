#pragma once
// A coloured, optionally textured, optionally partly filled rectangle or ellipse: panels,
// bars, locks, backgrounds, the parts of a steering wheel. Drawn in its object's UiRect
// (or the parent's rectangle when the object has none), turned about its centre by
// `rotation`; layout and hit-testing use the unturned rectangle. A disabled Image is not
// drawn and blocks nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Image : public Component {
public:
    /// How a fill amount below 1 cuts the image.
    enum FillMethod : int {
        FillHorizontal = 0,  ///< the left part, fillAmount of the width
        FillRadial = 1,      ///< a clockwise sector from the top, fillAmount of a full turn
    };

    enum Shape : int {
        Rectangle = 0,
        Ellipse = 1,  ///< the ellipse inscribed in the rectangle (a circle in a square)
    };

    Color color{1, 1, 1, 1};
    int shape = Rectangle;
    /// Degrees clockwise on screen about the rectangle's centre. Applies to icons, whole and
    /// horizontally filled images; a radial fill is drawn unturned.
    float rotation = 0;
    /// 0..1 of the image shown; values outside are clamped when drawn.
    float fillAmount = 1.0f;
    int fillMethod = FillHorizontal;
    /// A picture file under assets/images ("level_1.png", PNG or JPEG) drawn in the
    /// rectangle, tinted by `color`, rounded by `cornerRadius` and cut by a horizontal
    /// fill (shape and rotation apply to the plain colour only). Read once and kept; a
    /// missing or unreadable file is logged and the plain colour drawn. Empty: none.
    std::string texture;
    /// An icon drawn by the game in the image's colour instead of the rectangle: "star",
    /// "lock", "play", "pause", "settings", "sound", "mute", "arrow", "door",
    /// "indicator", "camera", "bus", "brake", "pedal", "steering". Empty: none.
    std::string icon;
    /// Rounded corners of a rectangle, in reference pixels.
    float cornerRadius = 0;
    /// While active, takes presses: what lies beneath (a level button under its lock)
    /// gets none. Decorative images over a button should have it off.
    bool raycastTarget = true;

    void awake() override;

    /// fillAmount clamped to 0..1.
    float clampedFill() const { return fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount); }
};

}  // namespace hw

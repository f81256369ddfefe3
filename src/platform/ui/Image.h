#pragma once
// A coloured, optionally textured, optionally partly filled rectangle: panels, bars,
// locks, backgrounds. Drawn in its object's UiRect (or the parent's rectangle when the
// object has none). A disabled Image is not drawn and blocks nothing.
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

    Color color{1, 1, 1, 1};
    /// 0..1 of the image shown; values outside are clamped when drawn.
    float fillAmount = 1.0f;
    int fillMethod = FillHorizontal;
    /// Texture file name under assets/textures; empty draws the plain colour.
    std::string texture;
    /// While active, takes presses: what lies beneath (a level button under its lock)
    /// gets none. Decorative images over a button should have it off.
    bool raycastTarget = true;

    /// fillAmount clamped to 0..1.
    float clampedFill() const { return fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount); }
};

}  // namespace hw

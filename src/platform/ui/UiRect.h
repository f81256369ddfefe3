#pragma once
// The rectangle of a UI object on the 1280x720 reference canvas: anchors (0..1 of the
// parent rectangle), pivot, offset and size in reference pixels, and an alpha that
// multiplies everything drawn in it and below it. Scale is the object's local scale,
// applied about the pivot (and to the children); a scale of 0 leaves an empty rectangle.
//
// Reference-canvas coordinates: x to the right, y downwards, (0,0) the top-left corner,
// (1280,720) the bottom-right one. Anchors and pivot use the same directions: (0,0) is
// the parent's top-left corner, (1,1) its bottom-right one.
//
// Width = (anchorMax.x - anchorMin.x) * parent width + size.x (height alike): with both
// anchors at one point, size is the width and height; with stretched anchors, size adds
// to (or, negative, takes from) the stretched extent. The pivot sits at `offset` from the
// point between the anchors that the pivot names. See UiLayout.h for the computation.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class UiRect : public Component {
public:
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 offset{};            ///< pivot position relative to the anchors, reference pixels
    Vec3 size{100, 100, 0};   ///< width and height where the anchors meet, reference pixels
    /// Multiplies the alpha of everything drawn here and below. It does not change
    /// hit-testing: a transparent button still takes presses.
    float alpha = 1.0f;
    /// Blocks pointer presses on what lies beneath even without a button (overlays).
    bool blocksPointer = false;
};

}  // namespace hw

#pragma once
// The rectangle of a UI object on the 1280x720 reference canvas: anchors (0..1 of the
// parent rectangle), pivot, offset and size in reference pixels, and an alpha that
// multiplies everything drawn in it and below it. Scale is the object's local scale.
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
    float alpha = 1.0f;
    /// Blocks pointer presses on what lies beneath even without a button (overlays).
    bool blocksPointer = false;
};

}  // namespace hw

#pragma once
// Window pixels to the 1280x720 reference canvas the UI is laid out on, and back. The
// canvas is stretched over the whole window, so each axis scales on its own.
#include "platform/ui/UiLayout.h"

namespace hw {

struct CanvasPoint { float x = 0, y = 0; };

/// `x`, `y` in window units (origin top left); a zero-sized window maps to the origin.
inline CanvasPoint windowToCanvas(float x, float y, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    return {x * kReferenceWidth / static_cast<float>(windowWidth),
            y * kReferenceHeight / static_cast<float>(windowHeight)};
}

}  // namespace hw

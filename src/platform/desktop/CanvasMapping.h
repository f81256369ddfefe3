#pragma once
// Window units to the UI canvas and back. The canvas takes the window's shape (see
// canvasFor in UiLayout.h), so one factor maps both axes and the UI never stretches.
#include "platform/ui/UiLayout.h"

namespace hw {

struct CanvasPoint { float x = 0, y = 0; };

/// `x`, `y` in window units (origin top left); a zero-sized window maps to the origin.
inline CanvasPoint windowToCanvas(float x, float y, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const float scale = canvasScale(canvasFor(windowWidth, windowHeight), windowWidth);
    return {x / scale, y / scale};
}

}  // namespace hw

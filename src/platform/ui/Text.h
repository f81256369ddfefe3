#pragma once
// A text label drawn in its object's UiRect. Labels never take presses.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Text : public Component {
public:
    /// Where the text sits in its rectangle: a 3x3 grid read row by row,
    /// 0 upper left ... 4 middle centre ... 8 lower right.
    enum Alignment : int {
        UpperLeft = 0, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    std::string text;
    float fontSize = 24;  ///< reference pixels
    Color color{1, 1, 1, 1};
    int alignment = MiddleCenter;

    /// 0 left, 1 centre, 2 right (out-of-range alignments count as middle centre).
    int horizontalAlign() const { return valid() ? alignment % 3 : 1; }
    /// 0 top, 1 middle, 2 bottom.
    int verticalAlign() const { return valid() ? alignment / 3 : 1; }

private:
    bool valid() const { return alignment >= UpperLeft && alignment <= LowerRight; }
};

}  // namespace hw

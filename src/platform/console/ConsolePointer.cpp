// The console's `pointer` command: a touch (the desktop's mouse) pressed, dragged and
// released on the reference canvas, as the desktop window reports one. Buttons get the
// press and release at once; the runtime's pointer state (what the steering wheel reads
// every frame) changes at the start of the next frame.
#include <optional>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleArgs.h"
#include "platform/console/Ref.h"
#include "platform/console/ValueFormat.h"

namespace hw {

using namespace console;

namespace {

constexpr std::string_view kUsage = "pointer down|move|up [X Y | REF [DX DY]]";

}  // namespace

void Console::cmdPointer(const Args& a, ConsoleResult& r) {
    auto fail = [&](std::string m) {
        r.status = ConsoleResult::Status::Error;
        r.message = std::move(m);
    };
    if (a.count() < 1) return fail("usage: " + std::string(kUsage));
    const std::string& how = a[0];
    PointerPhase phase;
    if (how == "down") phase = PointerPhase::Press;
    else if (how == "move") phase = PointerPhase::Drag;
    else if (how == "up") phase = PointerPhase::Release;
    else return fail("usage: " + std::string(kUsage));

    // Where: X Y on the canvas, REF's centre (plus DX DY), or (for up) where it is.
    float x = pointerX_, y = pointerY_;
    std::optional<float> px = a.count() == 3 ? parseFloat(a[1]) : std::nullopt;
    std::optional<float> py = a.count() == 3 ? parseFloat(a[2]) : std::nullopt;
    if (px && py) {
        x = *px;
        y = *py;
    } else if (a.count() == 2 || a.count() == 4) {
        std::string error;
        auto t = resolveRef(rt_.scene(), a[1], error);
        if (!t) return fail(error);
        auto e = uiElementOf(rt_.scene(), *t->object);
        if (!e || e->rect.empty()) return fail(a[1] + " is not on screen");
        x = e->rect.centerX();
        y = e->rect.centerY();
        if (a.count() == 4) {
            auto dx = parseFloat(a[2]), dy = parseFloat(a[3]);
            if (!dx || !dy) return fail("usage: " + std::string(kUsage));
            x += *dx;
            y += *dy;
        }
    } else if (a.count() != 1 || phase != PointerPhase::Release) {
        return fail("usage: " + std::string(kUsage));
    }
    pointerX_ = x;
    pointerY_ = y;
    rt_.input().queuePointer(phase, x, y);
    if (phase == PointerPhase::Press)
        pointer_.press(rt_.scene(), x, y);
    else if (phase == PointerPhase::Release && pointer_.isDown())
        pointer_.release(rt_.scene(), x, y);
}

}  // namespace hw

#include "platform/desktop/PointerRouter.h"

#include "platform/Runtime.h"
#include "platform/render/AdPlaceholders.h"

namespace hw {

void PointerRouter::operator()(const PointerEvent& e) {
    if (e.pointer < 0 || e.pointer >= Input::kMaxPointers) return;
    Ads& ads = runtime_.ads();
    const float x = e.canvas.x, y = e.canvas.y;
    UiPointer& ui = ui_[static_cast<std::size_t>(e.pointer)];
    // A press on the card is the card's: the scene sees no press (its drags and
    // release then only move the pointer).
    if (e.phase != PointerPhase::Press || !ads.interstitialShowing())
        runtime_.input().queuePointer(e.phase, x, y, e.pointer);
    switch (e.phase) {
        case PointerPhase::Press:
            if (ads.interstitialShowing()) {
                closePressed_ = interstitialCloseRect(runtime_.canvas()).contains(x, y);
                return;
            }
            ui.press(runtime_.scene(), x, y);
            break;
        case PointerPhase::Release:
            if (ui.isDown()) {
                ui.release(runtime_.scene(), x, y);
            } else if (ads.interstitialShowing() && closePressed_ &&
                       interstitialCloseRect(runtime_.canvas()).contains(x, y)) {
                ads.closeInterstitial();
            }
            closePressed_ = false;
            break;
        case PointerPhase::Drag: break;  // buttons only need press and release
    }
}

}  // namespace hw

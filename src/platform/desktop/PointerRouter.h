#pragma once
// Routes the desktop's pointer events (the mouse and every finger on a touch screen) to
// the game: to the interstitial card while it shows (only its close button acts), else
// to the UI's buttons and to the runtime's pointer state, which drag controls such as the
// steering wheel read every frame. Each pointer holds its own button, so a pedal stays
// down while another finger turns the wheel. No SDL here: tests feed it events.
#include <array>

#include "platform/Input.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/ui/UiLayout.h"

namespace hw {

class Runtime;

class PointerRouter {
public:
    explicit PointerRouter(Runtime& runtime) : runtime_(runtime) {}

    void operator()(const PointerEvent& e);

private:
    Runtime& runtime_;
    std::array<UiPointer, Input::kMaxPointers> ui_;
    bool closePressed_ = false;
};

}  // namespace hw

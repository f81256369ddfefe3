/*
 * Opening the exit question or the choice of controls hides the main buttons, and leaving either
 * brings them back. Picking a control stores its name as a preference and loads the vehicle
 * choice. The click's source is looked up once in start(), so that has to run before a handler can
 * play through it.
 */
#include "parking/Menu.h"

#include "frontend/PromoLinks.h"
#include "frontend/SceneNames.h"
#include "parking/ClickSound.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "state/PrefKeys.h"

namespace hw::parking {

void Menu::start() { ausioSource = runtime().find(kClickObject); }

void Menu::update() {
    // Held, not just pressed: the question stays up and clicks every frame of the hold.
    if (runtime().input().keyHeld(Key::Escape)) exited();
}

void Menu::playClick() { parking::playClick(runtime(), ausioSource, click); }

void Menu::exited() {
    exitPanel->setActive(true);
    buttons->setActive(false);
    playClick();
}

void Menu::yes() {
    runtime().os().quit();
    playClick();
}

void Menu::no() {
    buttons->setActive(true);
    exitPanel->setActive(false);
    playClick();
}

void Menu::play() {
    controlPanel->setActive(true);
    buttons->setActive(false);
    playClick();
}

void Menu::back() {
    buttons->setActive(true);
    controlPanel->setActive(false);
    playClick();
}

void Menu::more() {
    frontend::openPromotion(runtime(), frontend::Promotion::menuMore);
    playClick();
}

void Menu::rate() {
    frontend::openPromotion(runtime(), frontend::Promotion::menuRate);
    playClick();
}

// The preference is written before the scene change is requested, so the choice is already stored
// when the next scene starts. The text is kept exactly as passed, so code that reads keys::Control
// has to compare with "Button", "Tilt" or "Steering".
void Menu::chooseControl(const char* control) {
    runtime().prefs().setString(keys::Control, control);
    runtime().loadScene(frontend::scenes::TruckSelection);
    playClick();
}

void Menu::buttonControl() { chooseControl("Button"); }
void Menu::tiltControl() { chooseControl("Tilt"); }
void Menu::steeringControl() { chooseControl("Steering"); }

// ausioSource is not registered because start() finds it by name.
HW_REGISTER(Menu, "Menu") {
    c.field("buttons", &Menu::buttons)
        .field("exitPanel", &Menu::exitPanel)
        .field("controlPanel", &Menu::controlPanel)
        .field("click", &Menu::click)
        .op("exited", &Menu::exited)
        .op("yes", &Menu::yes)
        .op("no", &Menu::no)
        .op("play", &Menu::play)
        .op("back", &Menu::back)
        .op("more", &Menu::more)
        .op("rate", &Menu::rate)
        .op("buttonControl", &Menu::buttonControl)
        .op("tiltControl", &Menu::tiltControl)
        .op("steeringControl", &Menu::steeringControl);
}

}  // namespace hw::parking

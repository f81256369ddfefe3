/*
 * Turns two kinds of contact into one failure. A traffic hit or the last counted mine calls fail,
 * which retags the vehicle and starts the Ads sequence. Ads brings up the dialog and, one second
 * later, sets the time scale to 0.
 */
#include "transport/gameFailed.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"
#include "platform/physics/RigidBody.h"
#include "transport/SceneSwitches.h"

namespace hw {

using switches::setActive;

void gameFailed::start() { bumb = 0; }

void gameFailed::update() {
    if (runtime().input().keyDown(Key::Tab)) setActive(Adloading, false);
}

void gameFailed::onCollisionEnter(SceneObject& other) {
    if (other.tag() != "traffic" || faildedonce) return;
    faildedonce = true;
    fail();
    if (RigidBody* body = object().get<RigidBody>()) body->setKinematic(true);  // stops dead
}

void gameFailed::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "mine") return;
    // Entries one to three only raise the count; the fourth makes it 4 and goes on to fail.
    if (++bumb != kMinesToFail) return;
    fail();
    bumb = 0;  // the count starts again; the vehicle drives on until the freeze
}

void gameFailed::fail() {
    runtime().log().line("failed********");
    // From here a search for the "Player" tag no longer finds this vehicle.
    object().setTag("Untagged");
    startSequence("Ads", Ads());
}

Sequence gameFailed::Ads() {
    Runtime& rt = runtime();
    rt.ads().showInterstitial();
    rt.setVolume(0);
    setActive(diaFailed, true);
    // The half-second scale-in fits inside the one-second wait below, so the dialog has its full
    // size before time stops.
    if (diaFailed) rt.tweens().scale(*diaFailed, {1, 1, 1}, 0.5f);
    setActive(Adloading, true);
    co_await wait(1.0f);
    setActive(Adloading, false);
    rt.ads().showRectBanner(AdCorner::BottomLeft);
    rt.setTimeScale(0);  // frozen until a dialog button loads a scene
}

HW_REGISTER(gameFailed, "gameFailed") {
    c.field("diaFailed", &gameFailed::diaFailed)
        .field("Adloading", &gameFailed::Adloading)
        .field("bumb", &gameFailed::bumb)
        .field("faildedonce", &gameFailed::faildedonce);
}

}  // namespace hw

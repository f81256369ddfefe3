#include "frontend/AdsUTM.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw::frontend {

namespace {
void setActive(SceneObject* o, bool active) {
    if (o) o->setActive(active);
}
}  // namespace

void AdsUTM::start() { startSequence("fun", fun()); }

// imag 3 s, imag1 3 s, imag2 4 s, imag3 3 s (the opening wait of the next round), for as
// long as the scene lives; the icons show as authored for the first 3 s. One round
// follows the other in the same sequence, so exactly one carousel runs.
Sequence AdsUTM::fun() {
    for (;;) {
        co_await wait(3.0f);
        setActive(imag, true);
        setActive(imag1, false);
        setActive(imag2, false);
        setActive(imag3, false);
        co_await wait(3.0f);
        setActive(imag1, true);
        setActive(imag, false);
        setActive(imag2, false);
        setActive(imag3, false);
        co_await wait(3.0f);
        setActive(imag3, false);
        setActive(imag2, true);
        setActive(imag1, false);
        setActive(imag, false);
        co_await wait(4.0f);
        setActive(imag3, true);
        setActive(imag2, false);
        setActive(imag1, false);
        setActive(imag, false);
    }
}

HW_REGISTER(AdsUTM, "AdsUTM") {
    c.field("imag", &AdsUTM::imag)
        .field("imag1", &AdsUTM::imag1)
        .field("imag2", &AdsUTM::imag2)
        .field("imag3", &AdsUTM::imag3);
    addPromotionOps(c);
}

}  // namespace hw::frontend

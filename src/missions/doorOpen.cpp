/*
 * Runs a bus stop from two door buttons. DOBus and CloseBus act at once on door, button and
 * passengers, then both hand over to the MoveBus sequence, which waits before it frees the
 * vehicle. LevelNo chooses which passengers move, and the boarding counters live in shared state,
 * so successive presses send successive passengers. A missing reference is logged and skipped, and
 * the rest of the press still runs.
 */
#include "missions/doorOpen.h"

#include "missions/AuthoredRefs.h"
#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace hw {

void doorOpen::DOBus() {
    playDoor();
    playDoorSound();
    deactivate(btnDO, 0, "btnDO");
    // At levels other than 5 and 9 nobody boards; the door, the button and the release work the
    // same.
    if (LevelNo == 5) boardNext(lvl5menEnter, lvl5menEnterCounter, "lvl5menEnter", "Run");
    if (LevelNo == 9) boardNext(lvl9menEnter, lvl9menEnterCounter, "lvl9menEnter", "Walking");
    startSequence("MoveBus", MoveBus());
}

void doorOpen::CloseBus() {
    // The door sound is not played here because MoveBus plays it as its first step.
    playDoor();
    deactivate(btnDO, 1, "btnDO");
    // Every level: only level 6 ever shows these, and the drop-off takes them away.
    for (std::size_t k = 0; k < 3; ++k) deactivate(lvl6Sittingmen, k, "lvl6Sittingmen");
    if (LevelNo == 6) {
        for (std::size_t k = 0; k < 3; ++k) {
            SceneObject* walker = switches::entry(lvl6menExit, k);
            std::string what = "lvl6menExit[" + std::to_string(k) + "]";
            if (!walker) {
                logMissing(*this, what);
                continue;
            }
            // The copy is inactive until now, so it is activated before its animation and path
            // walker are started.
            walker->setActive(true);
            send(walker, what, "Walking");
        }
    }
    startSequence("MoveBus", MoveBus());
}

Sequence doorOpen::MoveBus() {
    playDoorSound();
    co_await wait(kHoldSeconds);
    if (Camera* cam = switches::entry(BusCam, 0))
        cam->setEnabled(false);
    else
        logMissing(*this, "BusCam[0]");
    // Looked up after the wait, so the vehicle freed is the one tagged "Player" at that moment,
    // not one remembered from the press.
    SceneObject* player = runtime().findWithTag("Player");
    SceneObject* body = player ? rigidBodyOwner(*player) : nullptr;
    if (!body) {
        logMissing(*this, "the rigid body of the object tagged Player");
        co_return;
    }
    // Undoes the stop's freeze, whatever the constraints were before it.
    body->get<RigidBody>()->setConstraints(Constraints::None);
}

void doorOpen::boardNext(const std::vector<SceneObject*>& passengers, int& counter, const char* field,
                         const char* clip) {
    const int c = counter;
    if (c < 0 || c > 2) return;
    // The counter moves on before the passenger is looked up, so an empty entry costs one press
    // and does not block the others: with c = 1 and entry 1 empty, this press only logs and the
    // next one sends entry 2.
    counter = c == 2 ? 0 : c + 1;
    const auto k = static_cast<std::size_t>(c);
    std::string what = std::string(field) + "[" + std::to_string(k) + "]";
    SceneObject* passenger = switches::entry(passengers, k);
    if (!passenger) {
        logMissing(*this, what);
        return;
    }
    send(passenger, what, clip);
}

// A passenger lacking one of the two components still gets the other. `what` is the passenger's
// place in its list, such as "lvl9menEnter[2]", and serves only the log.
void doorOpen::send(SceneObject* passenger, const std::string& what, const char* clip) {
    if (auto* anim = passenger->get<ClipAnimation>())
        anim->crossFade(clip);
    else
        logMissing(*this, "the clip animation of " + what);
    if (auto* walker = passenger->get<BezierMover>())
        walker->setEnabled(true);
    else
        logMissing(*this, "the path walker of " + what);
}

void doorOpen::playDoor() {
    if (DOAnim)
        DOAnim->play();
    else
        logMissing(*this, "DOAnim");
}

void doorOpen::playDoorSound() {
    if (BusDoorSound)
        BusDoorSound->play();
    else
        logMissing(*this, "BusDoorSound");
}

void doorOpen::deactivate(const std::vector<SceneObject*>& objects, std::size_t k, const char* field) {
    if (SceneObject* o = switches::entry(objects, k))
        o->setActive(false);
    else
        logMissing(*this, std::string(field) + "[" + std::to_string(k) + "]");
}

HW_REGISTER(doorOpen, "doorOpen") {
    c.field("btnDO", &doorOpen::btnDO)
        .field("BusCam", &doorOpen::BusCam)
        .field("DOAnim", &doorOpen::DOAnim)
        .field("lvl5menEnter", &doorOpen::lvl5menEnter)
        .field("lvl6menExit", &doorOpen::lvl6menExit)
        .field("lvl6Sittingmen", &doorOpen::lvl6Sittingmen)
        .field("lvl9menEnter", &doorOpen::lvl9menEnter)
        .field("BusDoorSound", &doorOpen::BusDoorSound)
        .op("DOBus", &doorOpen::DOBus)
        .op("CloseBus", &doorOpen::CloseBus);
}

}  // namespace hw

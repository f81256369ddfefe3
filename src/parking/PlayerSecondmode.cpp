/*
 * Turns the car's contacts into a count, a label and the level's two end flags. A collision with a
 * counted tag starts the contact sequence, which either finishes at once for a vehicle or runs
 * over several frames for an obstacle. The goal trigger needs no sequence: it raises comflag and
 * freezes the car directly. The flags live in shared state, where the level controller picks them
 * up.
 */
#include "parking/PlayerSecondmode.h"

#include <cmath>
#include <cstdio>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/Text.h"
#include "state/SharedState.h"
#include "transport/SceneSwitches.h"

namespace hw {

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kFlash = 0.3f;       // red, white, red, white: 0.3 s apart
constexpr int kFlashHalves = 4;
constexpr float kBeforeFail = 1.0f;  // after the failing touch's flashes

}  // namespace

// A count of 3 gives "3" and 2.5 gives "2.5". The 1e9 bound keeps the integer cast in range;
// larger values, infinity and NaN go to %g.
std::string PlayerSecondmode::countText(float count) {
    if (count == std::floor(count) && std::fabs(count) < 1e9f) return std::to_string(static_cast<long long>(count));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(count));
    return buf;
}

// Only failPoint is reset; totalcollision keeps its registered value. That number feeds the label
// alone, so raising it to 5 would still fail the level on the third touch.
void PlayerSecondmode::start() { failPoint = 0; }

void PlayerSecondmode::onTriggerEnter(SceneObject& other) {
    if (other.tag() != "complete") return;
    state::Controller_Script::comflag = true;
    freeze();
}

void PlayerSecondmode::onCollisionEnter(SceneObject& other) {
    // Only touches that count start a sequence; any other tag changes nothing.
    if (other.tag() != "vehicle" && other.tag() != "fail") return;
    startSequence("contact", contact(other.id()));
}

// Takes an id, not a reference, because the sequence can outlive the touched object; colour()
// looks it up again for each flash.
Sequence PlayerSecondmode::contact(ObjectId touched) {
    SceneObject* t = runtime().scene().find(touched);
    if (!t) co_return;
    if (t->tag() == "vehicle") {
        switches::play(clip);
        totalcollision -= 1;
        showCount();
        // With failPoint starting at 0, two touches raise it to 2 and the third finds it there.
        if (failPoint == kFailingPoint) {
            freeze();
            state::Controller_Script::failfalg = true;
        } else {
            failPoint += 1;
        }
        co_return;
    }
    if (t->tag() != "fail") co_return;

    switches::play(clip);
    if (!t->children().empty()) t->children().front()->setActive(true);
    if (failPoint == kFailingPoint) {
        runtime().log().line("pppp");
        switches::play(clip);
        freeze();
        // Even halves are red and odd ones white, at 0, 0.3, 0.6 and 0.9 s, so the flashing ends
        // on white.
        for (int half = 0; half < kFlashHalves; ++half) {
            if (half > 0) co_await wait(kFlash);
            colour(touched, half % 2 == 0);
        }
        // Puts the fail flag about 1.9 s after the touch, while the car is already frozen.
        co_await wait(kBeforeFail);
        state::Controller_Script::failfalg = true;
    }
    failPoint += 1;
    totalcollision -= 1;
    showCount();
    switches::play(clip);
    for (int half = 0; half < kFlashHalves; ++half) {
        if (half > 0) co_await wait(kFlash);
        colour(touched, half % 2 == 0);
    }
}

void PlayerSecondmode::freeze() {
    if (RigidBody* body = object().get<RigidBody>()) body->setKinematic(true);
}

void PlayerSecondmode::showCount() {
    if (Collisiontext) Collisiontext->text = countText(totalcollision);
}

void PlayerSecondmode::colour(ObjectId touched, bool red) {
    SceneObject* t = runtime().scene().find(touched);
    if (!t) return;
    if (MeshRenderer* r = t->get<MeshRenderer>()) r->setColor(red ? kRed : kWhite);
    // A modelled obstacle is drawn by a model on a child: its tint flashes alike (white
    // tint: the model as it was made).
    for (const auto& child : t->children())
        if (ModelRenderer* m = child->get<ModelRenderer>()) m->tint = red ? kRed : kWhite;
}

HW_REGISTER(PlayerSecondmode, "PlayerSecondmode") {
    c.field("failPoint", &PlayerSecondmode::failPoint)
        .field("totalcollision", &PlayerSecondmode::totalcollision)
        .field("clip", &PlayerSecondmode::clip)
        .field("Collisiontext", &PlayerSecondmode::Collisiontext);
}

}  // namespace hw

/*
 * Queues property animations and steps them all in one pass per advance() call. Each tween holds
 * an object id that is looked up again on every step. A negative duration marks a tween as
 * finished; marked ones are erased only after the loop, so indices and references stay valid
 * during it.
 */
#include "platform/Tweens.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/ui/UiRect.h"

namespace hw {

void Tweens::scale(SceneObject& object, const Vec3& to, float seconds, float delay) {
    tweens_.push_back({object.id(), true, {}, to, std::max(0.0f, seconds), std::max(0.0f, delay), 0, false});
}

void Tweens::alpha(SceneObject& object, float to, float seconds, float delay) {
    tweens_.push_back(
        {object.id(), false, {}, {to, 0, 0}, std::max(0.0f, seconds), std::max(0.0f, delay), 0, false});
}

void Tweens::advance(Scene& scene, float realSeconds) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        SceneObject* o = scene.find(t.object);
        if (!o) { t.duration = -1; continue; }
        UiRect* rect = t.isScale ? nullptr : o->get<UiRect>();
        if (!t.isScale && !rect) { t.duration = -1; continue; }
        t.elapsed += realSeconds;
        if (t.elapsed < t.delay) continue;
        if (!t.begun) {  // the start value is taken when the delay ends
            t.begun = true;
            // New tweens are appended, so lower indices are the older ones, and they have already
            // had their step in this pass.
            for (std::size_t older = 0; older < i; ++older)
                if (tweens_[older].object == t.object && tweens_[older].isScale == t.isScale)
                    tweens_[older].duration = -1;
            t.from = t.isScale ? o->localScale() : Vec3{rect->alpha, 0, 0};
        }
        // With delay 0.5 and duration 2, an elapsed time of 1.5 gives 0.5; a zero duration jumps
        // straight to the end.
        float k = t.duration <= 0 ? 1.0f : std::min(1.0f, (t.elapsed - t.delay) / t.duration);
        Vec3 v = lerp(t.from, t.to, k);
        if (k >= 1.0f) v = t.to;
        if (t.isScale)
            o->setLocalScale(v);
        else
            rect->alpha = v.x;
        if (k >= 1.0f) t.duration = -1;  // done
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.duration < 0; });
}

}  // namespace hw

#pragma once
// Tweens of a UI object's scale or a UI rectangle's alpha, over a duration after a start
// delay, in real seconds, so dialogs still animate while game time is frozen. When a tween
// begins (its delay is over) it ends the tweens of the same property of the same object
// that were started before it: the newest one decides where the property ends up.
#include <vector>

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace hw {

class Scene;

class Tweens {
public:
    /// Animates the local scale of `object` to `to`.
    void scale(SceneObject& object, const Vec3& to, float seconds, float delay = 0);
    /// Animates the alpha of the UiRect of `object` to `to`.
    void alpha(SceneObject& object, float to, float seconds, float delay = 0);
    /// Advances every tween by `realSeconds`; objects no longer alive are dropped.
    void advance(Scene& scene, float realSeconds);
    void clear() { tweens_.clear(); }
    std::size_t count() const { return tweens_.size(); }

private:
    struct Tween {
        ObjectId object;
        bool isScale;
        Vec3 from, to;  // alpha uses x
        float duration, delay, elapsed;
        bool begun;
    };
    std::vector<Tween> tweens_;
};

}  // namespace hw

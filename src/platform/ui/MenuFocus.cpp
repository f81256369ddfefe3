#include "platform/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {

bool takesPresses(const SceneObject& o) {
    for (auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp.get()); img && img->raycastTarget) return true;
        if (auto* r = dynamic_cast<const UiRect*>(comp.get()); r && r->blocksPointer) return true;
    }
    return false;
}

bool driving(const Runtime& rt) {
    if (rt.timeScale() <= 0) return false;  // a dialog has frozen the level
    const Scene& scene = rt.scene();
    for (SceneObject* o : scene.findAllWithTag("Player"))
        if (o->activeInHierarchy())
            if (auto* v = o->get<VehicleController>(); v && v->isActiveAndEnabled()) return true;
    return false;
}

struct Direction {
    Key keys[2];
    int dx, dy;
};
constexpr Direction kDirections[] = {
    {{Key::Up, Key::PadUp}, 0, -1},
    {{Key::Down, Key::PadDown}, 0, 1},
    {{Key::Left, Key::PadLeft}, -1, 0},
    {{Key::Right, Key::PadRight}, 1, 0},
};
constexpr Key kPressKeys[] = {Key::Enter, Key::Space, Key::PadA};

}  // namespace

std::vector<FocusTarget> reachableButtons(const Scene& scene, const CanvasSize& canvas) {
    std::vector<UiElement> elements = layoutUi(scene, canvas);
    // As a tap decides: the top-most element under the point that takes presses.
    auto topAt = [&](float x, float y) -> const SceneObject* {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->rect.contains(x, y)) continue;
            if (const Button* b = it->object->get<Button>(); b && b->enabled()) return it->object;
            if (takesPresses(*it->object)) return it->object;
        }
        return nullptr;
    };
    std::vector<FocusTarget> out;
    for (const UiElement& e : elements) {
        Button* b = e.object->get<Button>();
        if (!b || !b->usable() || e.rect.empty()) continue;
        const float x = e.rect.centerX(), y = e.rect.centerY();
        if (!canvas.rect().contains(x, y)) continue;
        if (topAt(x, y) == e.object) out.push_back({b, e.rect, e.canvas});
    }
    return out;
}

std::optional<std::size_t> nearestInDirection(const std::vector<FocusTarget>& targets, const ScreenRect& from,
                                              int dx, int dy) {
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const ScreenRect& r = targets[i].rect;
        const float ox = r.centerX() - from.centerX(), oy = r.centerY() - from.centerY();
        const float along = ox * static_cast<float>(dx) + oy * static_cast<float>(dy);
        const float across = std::fabs(dx != 0 ? oy : ox);
        if (along <= 1) continue;  // not that way (or the button itself)
        // Straight ahead beats a little closer but far off to the side.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

bool fullScreenPanelUp(const Scene& scene, const CanvasSize& canvas) {
    for (const UiElement& e : layoutUi(scene, canvas)) {
        if (e.depth == 0 || e.alpha <= 0) continue;
        if (e.rect.x <= 0.5f && e.rect.y <= 0.5f && e.rect.x + e.rect.w >= canvas.width - 0.5f &&
            e.rect.y + e.rect.h >= canvas.height - 0.5f && takesPresses(*e.object))
            return true;
    }
    return false;
}

SceneObject* MenuFocus::shown(const Scene& scene) const {
    if (!visible_ || focused_ == 0) return nullptr;
    return scene.find(focused_);
}

void MenuFocus::update(Runtime& rt) {
    Input& in = rt.input();
    for (int id = 0; id < Input::kMaxPointers; ++id)
        if (in.pointer(id).pressed) visible_ = false;

    constexpr Key kNone = Key::Count;
    Key moveKey = kNone;
    int dx = 0, dy = 0;
    for (const Direction& d : kDirections)
        for (Key k : d.keys)
            if (in.keyDown(k)) {
                moveKey = k;
                dx = d.dx;
                dy = d.dy;
            }
    Key pressKey = kNone;
    for (Key k : kPressKeys)
        if (in.keyDown(k)) pressKey = k;
    if (moveKey == kNone && pressKey == kNone) return;

    const Scene& scene = rt.scene();
    const CanvasSize& canvas = rt.canvas();
    // The arrow keys steer (and the D-pad changes the view) while driving; a dialog that
    // froze the level or a panel over it gives them back.
    if (moveKey != kNone && driving(rt) && !fullScreenPanelUp(scene, canvas)) moveKey = kNone;
    // Space is the handbrake (and the screenshot key) unless a menu is in use.
    if (pressKey == Key::Space && !visible_) pressKey = kNone;
    if (moveKey == kNone && pressKey == kNone) return;

    std::vector<FocusTarget> targets = reachableButtons(scene, canvas);
    if (targets.empty()) return;
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].button->object().id() == focused_) current = i;

    if (moveKey != kNone) in.consumeKey(moveKey);
    if (pressKey != kNone) in.consumeKey(pressKey);
    bool pressNow = false;
    if (!visible_ || !current) {
        // This key only shows the focus: where it was, else on the button nearest to
        // where it was, else on the largest button of the top-most canvas (the dialog
        // over a level before the level's own controls; the screen's main action).
        const Canvas* top = targets.back().canvas;
        std::size_t pick = 0;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const ScreenRect& r = targets[i].rect;
            const float score = current ? (i == *current ? -1.0f : 0.0f)
                                : focused_ != 0 ? std::hypot(r.centerX() - lastRect_.centerX(), r.centerY() - lastRect_.centerY())
                                : targets[i].canvas != top ? 0.0f
                                                : -r.w * r.h;
            if (score < best) {
                best = score;
                pick = i;
            }
        }
        current = pick;
    } else if (moveKey != kNone) {
        if (auto next = nearestInDirection(targets, targets[*current].rect, dx, dy)) current = *next;
    } else {
        pressNow = true;
    }
    visible_ = true;
    focused_ = targets[*current].button->object().id();
    lastRect_ = targets[*current].rect;
    if (pressNow) targets[*current].button->press();
}

}  // namespace hw

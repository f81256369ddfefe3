/*
 * Flattens the scene's UI trees into one list of elements in draw order and answers drawing and
 * pointer questions from it. layoutUi collects the enabled canvases, sorts them and walks each
 * tree, parent before child. uiDrawList reads the list forwards and pointerTarget backwards, so
 * what is drawn last is hit first. The list is built anew on each call, so it follows scene
 * changes but costs a full walk. UiPointer builds on the hit test and carries a button from press
 * to release by object id.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hw {

namespace {

// Maps an object's layout space to the reference canvas, per axis: screen = a + s * local.
struct Affine {
    float ax = 0, ay = 0, sx = 1, sy = 1;
    // A negative scale swaps the two edges, so they are put back in order: with ax 200 and sx -1,
    // x 50 and width 100 give edges 150 and 50, hence x 50, width 100.
    ScreenRect apply(const ScreenRect& r) const {
        float x0 = ax + sx * r.x, x1 = ax + sx * (r.x + r.w);
        float y0 = ay + sy * r.y, y1 = ay + sy * (r.y + r.h);
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
};

// walk() works out a child's rectangle and mapping, visit() records it and walks its children in
// turn. All canvases append to the same list.
struct Walker {
    std::vector<UiElement>& out;
    const Canvas* canvas;

    // `parent` is the parent's rectangle in the parent's own (unscaled) layout space.
    void walk(SceneObject& o, const ScreenRect& parent, const Affine& parentXf, float parentAlpha, int depth) {
        // Skips the whole subtree, as the children are reached only through visit().
        if (!o.activeSelf()) return;
        const UiRect* r = o.get<UiRect>();
        ScreenRect local = parent;
        // Without a UiRect the object takes its parent's rectangle and scales about the centre.
        float px = parent.centerX(), py = parent.centerY();
        if (r) {
            // The anchors mark a span of the parent and size is added to it. In a parent 1280
            // wide, anchors 0 and 1 with size -40 give width 1240; with pivot 0.5 and no offset px
            // is 640, so x is 20. Equal anchors make the span zero, and size is then the whole
            // width.
            float ax0 = parent.x + r->anchorMin.x * parent.w, ax1 = parent.x + r->anchorMax.x * parent.w;
            float ay0 = parent.y + r->anchorMin.y * parent.h, ay1 = parent.y + r->anchorMax.y * parent.h;
            local.w = (ax1 - ax0) + r->size.x;
            local.h = (ay1 - ay0) + r->size.y;
            px = ax0 + r->pivot.x * (ax1 - ax0) + r->offset.x;
            py = ay0 + r->pivot.y * (ay1 - ay0) + r->offset.y;
            local.x = px - r->pivot.x * local.w;
            local.y = py - r->pivot.y * local.h;
        }
        // Scaling about the pivot: local v -> p + s (v - p), then the parent's mapping.
        const Vec3& s = o.localScale();
        Affine xf;
        xf.sx = parentXf.sx * s.x;
        xf.sy = parentXf.sy * s.y;
        // Keeps the pivot in place: under an identity parent, px 640 and scale 0.5 give ax 320, so
        // 640 still maps to 640 while 540 moves to 590.
        xf.ax = parentXf.ax + parentXf.sx * px * (1 - s.x);
        xf.ay = parentXf.ay + parentXf.sy * py * (1 - s.y);
        visit(o, local, xf, parentAlpha * (r ? r->alpha : 1.0f), depth);
    }

    void visit(SceneObject& o, const ScreenRect& local, const Affine& xf, float alpha, int depth) {
        UiElement e;
        e.object = &o;
        e.canvas = canvas;
        e.rect = xf.apply(local);
        // Tests the local size because apply() would turn a negative width into a positive one.
        // The element stays in the list, empty, and its children are still laid out.
        if (local.w <= 0 || local.h <= 0) e.rect = {e.rect.x, e.rect.y, 0, 0};
        e.alpha = alpha;
        e.scaleX = xf.sx;
        e.scaleY = xf.sy;
        e.depth = depth;
        out.push_back(e);
        // Children get the unscaled rectangle together with the mapping; passing e.rect instead
        // would apply the scale twice.
        for (auto& ch : o.children()) walk(*ch, local, xf, alpha, depth + 1);
    }
};

const Canvas* enabledCanvas(const SceneObject& o) {
    const Canvas* c = o.get<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

// Stops at the first canvas on each branch, so a nested canvas never becomes a root of its own.
void findCanvases(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    if (const Canvas* c = o.get<Canvas>()) {
        if (c->enabled()) out.push_back(&o);
        return;  // a disabled canvas hides everything below it
    }
    for (auto& ch : o.children()) findCanvases(*ch, out);
}

}  // namespace

// With the 1280x720 reference, 2000x1000 pixels become 1440x720 and 1000x1000 become 1280x1280. A
// target without area gets a default CanvasSize, which also avoids a division by zero.
CanvasSize canvasFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {};
    const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    // Fit the reference canvas whole; the longer side of the target gets the extra room.
    if (w * kReferenceHeight >= h * kReferenceWidth) return {kReferenceHeight * w / h, kReferenceHeight};
    return {kReferenceWidth, kReferenceWidth * h / w};
}

// Pixels per canvas unit. The width alone is enough, since canvasFor keeps the target's shape.
float canvasScale(const CanvasSize& canvas, int pixelWidth) {
    return canvas.width > 0 ? static_cast<float>(pixelWidth) / canvas.width : 1.0f;
}

std::vector<UiElement> layoutUi(const Scene& scene) { return layoutUi(scene, scene.runtime().canvas()); }

std::vector<UiElement> layoutUi(const Scene& scene, const CanvasSize& canvas) {
    std::vector<SceneObject*> canvases;
    for (auto& r : scene.roots()) findCanvases(*r, canvases);
    // The sort must be stable, or canvases of equal sortOrder could lose their scene order.
    // findCanvases collects only objects with a Canvas, so get() is not null here.
    std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
        return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
    });
    std::vector<UiElement> out;
    const ScreenRect full = canvas.rect();
    for (SceneObject* c : canvases) {
        Walker w{out, enabledCanvas(*c)};
        // The root skips walk(), so its anchors, size and scale have no effect; only its alpha is
        // read.
        const UiRect* r = c->get<UiRect>();
        w.visit(*c, full, Affine{}, r ? r->alpha : 1.0f, 0);
    }
    return out;
}

// Gives nullopt for an object that was not laid out, such as one that is inactive or under a
// disabled canvas.
std::optional<UiElement> uiElementOf(const Scene& scene, const SceneObject& object) {
    for (const UiElement& e : layoutUi(scene))
        if (e.object == &object) return e;
    return std::nullopt;
}

std::vector<UiDrawItem> uiDrawList(const Scene& scene) { return uiDrawList(scene, scene.runtime().canvas()); }

std::vector<UiDrawItem> uiDrawList(const Scene& scene, const CanvasSize& canvas) {
    std::vector<UiDrawItem> items;
    for (const UiElement& e : layoutUi(scene, canvas)) {
        // Component order sets the draw order within one object: an Image listed before a Text
        // lies behind it.
        for (auto& comp : e.object->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                UiDrawItem it;
                it.kind = UiDrawItem::ImageItem;
                it.object = e.object;
                it.image = img;
                it.rect = e.rect;
                it.color = img->color;
                it.color.a *= e.alpha;
                it.fill = img->clampedFill();
                it.fillMethod = img->fillMethod;
                it.texture = img->texture;
                it.filledRect = e.rect;
                // Only a horizontal fill narrows the rectangle: width 200 at fill 0.25 leaves 50
                // from the left edge. A radial fill keeps the full rectangle and is described by
                // fill.
                if (img->fillMethod == Image::FillHorizontal) it.filledRect.w = e.rect.w * it.fill;
                it.shape = img->shape;
                it.rotation = img->rotation;
                items.push_back(std::move(it));
            } else if (auto* txt = dynamic_cast<const Text*>(comp.get())) {
                UiDrawItem it;
                it.kind = UiDrawItem::TextItem;
                it.object = e.object;
                it.text = txt;
                it.rect = e.rect;
                it.filledRect = e.rect;
                it.color = txt->color;
                it.color.a *= e.alpha;
                it.label = txt->text;
                // Follows the vertical scale only; fabs keeps the size positive when the element
                // is mirrored.
                it.fontSize = txt->fontSize * std::fabs(e.scaleY);
                it.alignment = txt->alignment;
                items.push_back(std::move(it));
            }
        }
    }
    return items;
}

SceneObject* pointerTarget(const Scene& scene, float x, float y) {
    std::vector<UiElement> elements = layoutUi(scene);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->rect.contains(x, y)) continue;
        for (auto& comp : it->object->components()) {
            if (!comp->enabled()) continue;
            // Interactability is not asked: a greyed-out button still takes the press instead of
            // letting it through to what lies beneath.
            if (dynamic_cast<const Button*>(comp.get())) return it->object;
            if (auto* img = dynamic_cast<const Image*>(comp.get()); img && img->raycastTarget) return it->object;
            if (auto* r = dynamic_cast<const UiRect*>(comp.get()); r && r->blocksPointer) return it->object;
        }
    }
    return nullptr;
}

Button* hitTest(const Scene& scene, float x, float y) {
    SceneObject* target = pointerTarget(scene, x, y);
    if (!target) return nullptr;
    for (auto& comp : target->components())
        if (comp->enabled())
            if (auto* b = dynamic_cast<Button*>(comp.get())) return b;
    return nullptr;  // a raycast image or blocking rectangle: the press is blocked
}

Button* UiPointer::press(Scene& scene, float x, float y) {
    if (down_) release(scene, x, y);  // a second press without a release: end the first
    Button* b = hitTest(scene, x, y);
    if (!b) return nullptr;
    b->down();
    if (!b->held()) return nullptr;  // not interactable: the press is swallowed
    down_ = true;
    // The id is kept rather than the pointer, as the object may be destroyed before the release;
    // heldButton() looks it up again.
    object_ = b->object().id();
    return b;
}

bool UiPointer::release(Scene& scene, float x, float y) {
    Button* b = heldButton(scene);
    // Cleared before any handler runs and before the early return, so the pointer is free again on
    // every path.
    down_ = false;
    object_ = 0;
    if (!b || !b->held()) return false;
    if (hitTest(scene, x, y) == b) {
        // Read before up(), whose handlers may disable the button and so change the answer.
        bool clicks = b->usable();
        b->up();
        return clicks;
    }
    b->cancel();
    return false;
}

bool UiPointer::click(Scene& scene, float x, float y) {
    if (!press(scene, x, y)) return false;
    return release(scene, x, y);
}

// Presses whatever button is on top at the object's centre. If another one covers it, that one
// gets the click and the result is false.
bool UiPointer::tap(Scene& scene, const SceneObject& object) {
    auto e = uiElementOf(scene, object);
    if (!e || e->rect.empty()) return false;
    float x = e->rect.centerX(), y = e->rect.centerY();
    Button* b = press(scene, x, y);
    if (!b) return false;
    bool clicked = release(scene, x, y);
    return clicked && &b->object() == &object;
}

Button* UiPointer::heldButton(const Scene& scene) const {
    if (!down_ || object_ == 0) return nullptr;
    SceneObject* o = scene.find(object_);
    return o ? o->get<Button>() : nullptr;
}

}  // namespace hw

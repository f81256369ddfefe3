#pragma once
// Layout, drawing order and hit-testing of the UI, shared by the headless runtime and
// the desktop renderer, on the canvas (x right, y down, origin at the top-left; see
// UiRect.h). The canvas is the 1280x720 reference canvas widened or heightened to the
// window's shape (CanvasSize): the UI scales by one factor on both axes and elements keep
// to the edges and corners their anchors name. The desktop backend scales window
// coordinates to the canvas before it hit-tests, and the rectangles back when it draws.
//
// The UI is every active object below an enabled Canvas. Each object's rectangle comes
// from its UiRect inside its parent's rectangle; an object without a UiRect fills its
// parent's rectangle (pivot at the centre). Scale is the object's local x/y scale about
// its pivot and carries down to the children. Alpha is the product of the UiRect alphas
// from the canvas down.
//
// Draw order: canvases by ascending sortOrder (ties in scene order); inside a canvas,
// depth-first scene order: an object before its children, earlier siblings first. What
// draws later lies on top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hw {

class Button;
class Canvas;
class Image;
class Scene;
class SceneObject;
class Text;

/// An axis-aligned rectangle on the reference canvas.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  ///< top-left corner, width, height
    bool empty() const { return !(w > 0 && h > 0); }
    /// The point lies inside (edges included); an empty rectangle contains nothing.
    bool contains(float px, float py) const {
        return !empty() && px >= x && px <= x + w && py >= y && py <= y + h;
    }
    float centerX() const { return x + w * 0.5f; }
    float centerY() const { return y + h * 0.5f; }
    bool operator==(const ScreenRect&) const = default;
};

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;

/// The canvas the UI is laid out on, in reference pixels: 1280x720 headless; on the
/// desktop one side is 1280 or 720 and the other grows to the window's shape, so the
/// reference canvas always fits whole and nothing stretches.
struct CanvasSize {
    float width = kReferenceWidth, height = kReferenceHeight;
    ScreenRect rect() const { return {0, 0, width, height}; }
    bool operator==(const CanvasSize&) const = default;
};

/// The canvas for a target of `pixelWidth` x `pixelHeight` (reference size when empty).
CanvasSize canvasFor(int pixelWidth, int pixelHeight);
/// Target pixels per canvas unit (the same on both axes).
float canvasScale(const CanvasSize& canvas, int pixelWidth);

/// One UI object as laid out this frame.
struct UiElement {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  ///< the root canvas it belongs to
    ScreenRect rect;
    float alpha = 1;  ///< effective alpha (product down the tree)
    float scaleX = 1, scaleY = 1;  ///< effective scale (product down the tree)
    int depth = 0;    ///< 0 for the canvas object itself
};

/// Every UI object, in draw order (the first is drawn first, the last lies on top), on
/// the runtime's canvas or on `canvas`.
std::vector<UiElement> layoutUi(const Scene& scene);
std::vector<UiElement> layoutUi(const Scene& scene, const CanvasSize& canvas);

/// The laid-out element of one object, or nullopt when it is not part of the drawn UI
/// (inactive, outside any canvas, or under a disabled canvas).
std::optional<UiElement> uiElementOf(const Scene& scene, const SceneObject& object);

/// What the renderer draws for one Image or Text, in draw order.
struct UiDrawItem {
    enum Kind { ImageItem, TextItem };
    Kind kind = ImageItem;
    const SceneObject* object = nullptr;
    const Image* image = nullptr;  ///< set for ImageItem
    const Text* text = nullptr;    ///< set for TextItem
    ScreenRect rect;               ///< the object's full rectangle
    Color color;                   ///< component colour with the effective alpha multiplied in
    // Images:
    float fill = 1;          ///< clamped fill amount
    int fillMethod = 0;      ///< Image::FillMethod
    std::string texture;     ///< empty: plain colour
    /// For a horizontal fill: the part of `rect` that is shown (whole rect otherwise).
    ScreenRect filledRect;
    int shape = 0;        ///< Image::Shape
    float rotation = 0;   ///< degrees clockwise about the rectangle's centre
    // Texts:
    std::string label;
    float fontSize = 0;  ///< reference pixels, already multiplied by the object's scale
    int alignment = 4;   ///< Text::Alignment
};

/// Every enabled Image and Text of the UI with its colour, fill and text, in draw order.
/// Within one object its components draw in component order. Items with alpha 0 or an
/// empty rectangle are still listed (the renderer may skip them).
std::vector<UiDrawItem> uiDrawList(const Scene& scene);
std::vector<UiDrawItem> uiDrawList(const Scene& scene, const CanvasSize& canvas);

/// The object of the top-most element under (x, y) that takes presses: one with an
/// enabled Button, an enabled Image with raycastTarget, or a UiRect with blocksPointer.
/// nullptr when no such element is there. Drag controls (the steering wheel) use it to
/// know a press is theirs.
SceneObject* pointerTarget(const Scene& scene, float x, float y);

/// The top-most button under (x, y), or nullptr. Walking from the top down, the first
/// element under the point that takes presses decides: an object with an enabled Button
/// (returned, even if not interactable: such a button swallows the press itself), an
/// enabled Image with raycastTarget, or a UiRect with blocksPointer (both: nullptr, the
/// press is blocked). Texts and non-raycast images let presses through.
Button* hitTest(const Scene& scene, float x, float y);

/// Turns pointer presses and releases on the reference canvas into button events: a
/// press goes to the button hit (down); a release over that same button is up (release,
/// then click), anywhere else it is cancel (release, no click). The desktop backend
/// feeds it mouse events; tests and the console may too.
class UiPointer {
public:
    /// Returns the button that took the press, or nullptr.
    Button* press(Scene& scene, float x, float y);
    /// Returns true when the release produced a click.
    bool release(Scene& scene, float x, float y);
    /// press then release at one point; true when that clicked a button.
    bool click(Scene& scene, float x, float y);
    /// Taps the centre of `object`'s rectangle as a player would: true only when that
    /// clicked the button on `object` itself (a lock or dialog over it takes the tap).
    bool tap(Scene& scene, const SceneObject& object);
    /// The button currently held by this pointer (nullptr if none or it is gone).
    Button* heldButton(const Scene& scene) const;
    bool isDown() const { return down_; }

private:
    bool down_ = false;
    std::uint64_t object_ = 0;  // ObjectId of the pressed button's object; 0 = none
};

}  // namespace hw

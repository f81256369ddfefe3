#pragma once
// Paints the UI and the advertising placeholders into an ImGui draw list (backend-private,
// used by GlRenderer). Rectangles come from the UI layout on `canvas` and are scaled by
// `scale` target pixels per canvas unit, the same on both axes.
struct ImDrawList;
struct ImFont;

namespace hw {

class Ads;
class Scene;
struct CanvasSize;

void paintUi(ImDrawList& list, ImFont* font, const Scene& scene, const CanvasSize& canvas, float scale);
void paintAds(ImDrawList& list, ImFont* font, const Ads& ads, const CanvasSize& canvas, float scale);
/// A one-line notice in a strip at the top centre, above the scene and its UI.
void paintNotice(ImDrawList& list, ImFont* font, const char* text, const CanvasSize& canvas, float scale);

}  // namespace hw

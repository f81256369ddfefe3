#pragma once
// Paints the UI and the advertising placeholders into an ImGui draw list (backend-private,
// used by GlRenderer). Rectangles come from the UI layout on `canvas` and are scaled by
// `scale` target pixels per canvas unit, the same on both axes.
#include <functional>
#include <string>

struct ImDrawList;
struct ImFont;

namespace hw {

class Ads;
class Scene;
struct CanvasSize;

/// The drawing backend's texture of an Image's picture file, or null when it has none
/// (the Image then draws in its plain colour).
using UiPictureLookup = std::function<void*(const std::string& name)>;

void paintUi(ImDrawList& list, ImFont* font, const Scene& scene, const CanvasSize& canvas, float scale,
             const UiPictureLookup& picture = {});
void paintAds(ImDrawList& list, ImFont* font, const Ads& ads, const CanvasSize& canvas, float scale);
/// A one-line notice in a strip at the top centre, above the scene and its UI.
void paintNotice(ImDrawList& list, ImFont* font, const char* text, const CanvasSize& canvas, float scale);

}  // namespace hw

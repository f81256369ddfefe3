#pragma once
// Paints the UI and the advertising placeholders into an ImGui draw list (backend-private,
// used by GlRenderer). Rectangles come from the UI layout on the 1280x720 reference
// canvas and are scaled by (sx, sy) to the target's pixels; text sizes scale by the
// smaller of the two so labels keep their shape in a stretched window.
struct ImDrawList;
struct ImFont;

namespace hw {

class Ads;
class Scene;

void paintUi(ImDrawList& list, ImFont* font, const Scene& scene, float sx, float sy);
void paintAds(ImDrawList& list, ImFont* font, const Ads& ads, float sx, float sy);
/// A one-line notice in a strip at the top centre, above the scene and its UI.
void paintNotice(ImDrawList& list, ImFont* font, const char* text, float sx, float sy);

}  // namespace hw

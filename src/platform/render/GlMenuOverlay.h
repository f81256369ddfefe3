#pragma once
// Paints what the desktop adds over the game's UI (backend-private, used by GlRenderer):
// the ring around the button in keyboard or controller focus, the help overlay and the
// short notice line, on the same canvas and scale as the UI.
struct ImDrawList;
struct ImFont;

namespace hw {

class Runtime;
struct CanvasSize;

void paintMenuOverlay(ImDrawList& list, ImFont* font, const Runtime& runtime, const CanvasSize& canvas, float scale);

}  // namespace hw

#pragma once
// Draws the game's icons into an ImGui draw list (backend-private, used by GlOverlay):
// vector shapes fitted to a square centred in the given screen rectangle, in one colour
// with a darker outline where the shape needs one to read on any background.
#include <string_view>

struct ImDrawList;

namespace hw {

/// Paints icon `name` inside (x0, y0)-(x1, y1) in colour `rgba` (ImGui's packed colour);
/// false for a name it does not know (nothing drawn).
bool paintIcon(ImDrawList& list, std::string_view name, float x0, float y0, float x1, float y1, unsigned rgba);

}  // namespace hw

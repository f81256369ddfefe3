#pragma once
// Surfaces a MeshRenderer can ask for by name (its "texture" field): the ground and
// road textures the game generates, and the patterns the world shader draws from the
// mesh's own coordinates (facade windows, vehicle glazing, the soft contact shadow).
// The images are made here in code, tileable, so the same seed gives the same pixels.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hw {

enum class SurfaceLook {
    Plain,     ///< the material colour only
    Grass,     ///< tiled by world position
    Asphalt,   ///< tiled by world position
    Road,      ///< asphalt with edge and centre lines along the mesh's z, stopping short of its ends
    Dirt,      ///< tiled by world position
    Facade,    ///< plaster walls with rows of windows by floor
    Vehicle,   ///< paint with a band of side windows and a rear window
    Shadow,    ///< a soft dark patch fading out from the middle, drawn over the ground
};

/// "", "grass", "asphalt", "road", "dirt", "facade", "vehicle", "shadow"; nullopt otherwise.
std::optional<SurfaceLook> surfaceLookFromName(std::string_view name);

/// The image a surface samples, if it has one.
enum class SurfaceImage { Grass, Asphalt, Dirt, Plaster };
inline constexpr int kSurfaceImageCount = 4;
std::optional<SurfaceImage> imageOf(SurfaceLook s);

/// A size x size RGBA8 tile (rows top first) whose colours average about mid grey
/// times the surface's tint, so the shader scales it by twice the material colour.
std::vector<std::uint8_t> makeSurfaceImage(SurfaceImage image, int size);

}  // namespace hw

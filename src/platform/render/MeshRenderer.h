#pragma once
// Draws a primitive mesh at its object's world pose and scale, in its own material
// colour (each renderer has its own colour: setting one changes no other). The unit
// meshes: box 1x1x1; sphere of diameter 1; cylinder, capsule and wheel (a tyre on a
// rim) of diameter 1 and height 2 along y; plane 10x10 in x/z facing up. Its "texture"
// names a surface (Surfaces.h): grass, asphalt, road, dirt, facade, vehicle, shadow;
// empty is the plain colour. Enabled flag = the component's.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Surfaces.h"

namespace hw {

enum class MeshKind { Box, Cylinder, Sphere, Capsule, Plane, Wheel };
inline constexpr int kMeshKindCount = 6;

/// "box", "cylinder", "sphere", "capsule", "plane", "wheel"; nullopt for anything else.
std::optional<MeshKind> meshKindFromName(std::string_view name);

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Color materialColor{1, 1, 1, 1};  ///< field "color"
    std::string texture;               ///< a surface name; empty: the plain colour
    /// Drawn in its own colour whatever the light: lamps and glows.
    bool unlit = false;

    const Color& color() const { return materialColor; }
    void setColor(const Color& c) { materialColor = c; }
    /// The mesh to draw; an unknown name draws a box (and was logged at creation).
    MeshKind meshKind() const { return meshKindFromName(mesh).value_or(MeshKind::Box); }
    /// The surface to draw; an unknown name draws the plain colour (and was logged).
    SurfaceLook surfaceLook() const { return surfaceLookFromName(texture).value_or(SurfaceLook::Plain); }

    void awake() override;
};

}  // namespace hw

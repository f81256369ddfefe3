/*
 * Maps mesh names to kinds and reports unknown mesh and texture names at two points: the field
 * checks return an error text, and awake logs a name that is still unknown. Neither changes the
 * stored text, because the fallback happens in the accessors each time they are called.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

// The match is exact and in lower case. A new kind needs a line here as well as in the enum, its
// count and the message of the field check below.
std::optional<MeshKind> meshKindFromName(std::string_view name) {
    if (name == "box") return MeshKind::Box;
    if (name == "cylinder") return MeshKind::Cylinder;
    if (name == "sphere") return MeshKind::Sphere;
    if (name == "capsule") return MeshKind::Capsule;
    if (name == "plane") return MeshKind::Plane;
    if (name == "wheel") return MeshKind::Wheel;
    return std::nullopt;
}

void MeshRenderer::awake() {
    if (!meshKindFromName(mesh))
        runtime().log().line("MeshRenderer on " + object().path() + ": unknown mesh '" + mesh +
                             "'; drawn as a box");
    if (!surfaceLookFromName(texture))
        runtime().log().line("MeshRenderer on " + object().path() + ": unknown texture '" + texture +
                             "'; drawn in its plain colour");
}

HW_REGISTER(MeshRenderer, "MeshRenderer") {
    c.field("mesh", &MeshRenderer::mesh)
        .check([](const Value& v, const std::filesystem::path&) -> std::string {
            const auto* name = std::get_if<std::string>(&v);
            // An empty result means the value is accepted; one that is not a string passes too,
            // since only names are judged here.
            if (!name || meshKindFromName(*name)) return {};
            return "unknown mesh \"" + *name + "\" (box, cylinder, sphere, capsule, plane or wheel)";
        })
        .field("color", &MeshRenderer::materialColor)
        .field("unlit", &MeshRenderer::unlit)
        .field("texture", &MeshRenderer::texture)
        .check([](const Value& v, const std::filesystem::path&) -> std::string {
            const auto* name = std::get_if<std::string>(&v);
            // Uses the same lookup as surfaceLook(), so both accept the same names.
            if (!name || surfaceLookFromName(*name)) return {};
            return "unknown texture \"" + *name +
                   "\" (grass, asphalt, road, dirt, facade, vehicle, shadow, or empty for the plain colour)";
        });
}

}  // namespace hw

#pragma once
// The lit surface programs of the world pass (backend-private): base colour from the
// material and its surface (generated textures, road markings, facade windows, vehicle
// glazing, tyre and rim) or a model's material (colour, texture, roughness, emissive),
// sun and sky light with a soft highlight, the sun's shadow map
// where one is bound, distance fog into the horizon (per pixel, or per vertex for small
// matte parts), and sRGB output. Colours arrive
// as authored (sRGB) and are lit in linear space. One program per surface (the ground
// images share one), with and without the shadow map, and skinned (a joint palette
// places the vertices), made when first asked for. A non-skinned program places up to
// kMaxInstances copies of one mesh in a single instanced draw.
#include <epoxy/gl.h>

#include <array>
#include <string>

namespace hw {

/// Surface codes the programs are made for (Surfaces.h's order, then the tyre, then
/// model materials without and with a base colour texture, with a highlight, then the
/// same without one: low quality's, a per-pixel highlight being dear on a software
/// renderer; then those matte ones with their fog worked out per vertex, for parts
/// small enough that the fog hardly changes across a triangle).
inline constexpr int kTyreSurfaceCode = 8;
inline constexpr int kModelSurfaceCode = 9;
inline constexpr int kTexturedModelSurfaceCode = 10;
inline constexpr int kMatteModelSurfaceCode = 11;
inline constexpr int kMatteTexturedModelSurfaceCode = 12;
inline constexpr int kMatteModelVertexFogSurfaceCode = 13;
inline constexpr int kMatteTexturedModelVertexFogSurfaceCode = 14;
inline constexpr int kSurfaceCodes = 15;
/// Instances one draw of a non-skinned program places (uModel and uNormalMatrix are
/// arrays of this many, indexed by the instance).
inline constexpr int kMaxInstances = 16;

class GlWorldShader {
public:
    struct Variant {
        GLuint program = 0;
        bool failed = false;
        GLint uViewProjection = -1, uModel = -1, uNormalMatrix = -1, uEye = -1, uLift = -1, uSunMatrix = -1;
        GLint uColor = -1, uUnlit = -1, uScale = -1, uImage = -1, uTile = -1, uEmissive = -1, uGloss = -1;
        GLint uToSun = -1, uSun = -1, uSkyAmbient = -1, uGroundAmbient = -1, uFogColor = -1, uFogStart = -1,
              uFogEnd = -1, uShadowMap = -1, uShadowTexel = -1, uJoints = -1;
    };

    GlWorldShader() = default;
    ~GlWorldShader();
    GlWorldShader(const GlWorldShader&) = delete;
    GlWorldShader& operator=(const GlWorldShader&) = delete;

    /// The program of a surface code; null (with `error`) when it cannot be made.
    /// `skinned`: the same with vertices placed by a joint palette (uJoints).
    const Variant* variant(int surface, bool shadow, std::string& error, bool skinned = false);

private:
    std::array<Variant, kSurfaceCodes * 4> variants_{};
};

}  // namespace hw

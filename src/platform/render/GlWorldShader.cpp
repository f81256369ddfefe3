/*
 * Builds the world pass's shader programs on demand from one pair of GLSL sources, specialised by
 * macros for the surface, the sun's shadow and skinning. A call to variant folds surfaces that
 * draw alike, picks a slot in variants_, and either returns the program kept there or compiles it
 * and looks up its uniforms. The shared macro block decides which values travel from vertex to
 * pixel, so both stages must be compiled with the same header. Binding the program and setting its
 * uniforms is left to the caller.
 */
#include "platform/render/GlWorldShader.h"

#include "platform/render/GlProgram.h"
#include "platform/render/SkinnedPose.h"
#include "platform/render/Surfaces.h"

namespace hw {

namespace {

// Compiled once per program surface with SURFACE and SHADOW defined. What a pixel needs
// is all that is passed to it: a software renderer interpolates every input for every
// pixel. LOCAL: the surface draws a pattern from the mesh's own coordinates. GLOSSY: it
// has a highlight that follows the eye (so the normal goes per pixel). MODEL: a model
// material's smoothness and its own light (plain meshes are drawn by the model programs
// with both at zero). Diffuse light and the ambient are per vertex: exact on flat faces,
// smooth on the round meshes.
const char* kCommon = R"(
#define LOCAL (SURFACE == 5 || SURFACE == 6 || SURFACE == 7 || SURFACE == 8)
// Roads: their markings need only metres across and along the piece and whether the
// face is its top, worked out per vertex (all three vary linearly over a face).
#define ROAD (SURFACE == 3)
#define MODEL (SURFACE >= 9 && SURFACE <= 14)
#define TEXTURED (SURFACE == 10 || SURFACE == 12 || SURFACE == 14)
// The fog's distance per vertex: no world position passed to the pixels.
#define VERTEX_FOG (SURFACE == 13 || SURFACE == 14)
#define GLOSSY (SURFACE == 5 || SURFACE == 6 || SURFACE == 8 || SURFACE == 9 || SURFACE == 10)
// Without the sun's shadow nothing per pixel takes the sun away: ambient and sun light
// are summed per vertex and passed as one. A matte material of one colour (no texture,
// no pattern) is then lit wholly per vertex: its colour times that light is as exact
// interpolated as when multiplied per pixel.
#define LIGHT_SUM (SHADOW == 0)
#define VERTEX_COLOUR (SHADOW == 0 && (SURFACE == 11 || SURFACE == 13))
// Both: the fogged colour is the vertex's, the pixel only encodes it.
#define VERTEX_FOGGED_COLOUR (VERTEX_FOG && VERTEX_COLOUR)
// Lamps and glows show their own colour: folded into the vertex's light where no
// highlight is added after it.
#define UNLIT_PER_VERTEX (LIGHT_SUM && !GLOSSY)
// Gamma 2 stands in for sRGB's curve: a square to decode, a square root to encode,
// which a software renderer does far faster than powers.
vec3 toLinear(vec3 c) { c = clamp(c, 0.0, 1.0); return c * c; }
)";

// Places the vertex, lights it and passes on only what the variant's pixels read. Skinning comes
// first, with the same weighted sum as the shadow map's skinned shader: change both together, or a
// figure and its shadow part. Weights should add up to 1, since the blended position is not
// divided by its w. The lift is applied before the normal is turned to the eye and before fog and
// shadow coordinates, so all of them use the moved point. Ambient runs from ground to sky with the
// normal's height: n.y of 1 gives pure sky, 0 an even mix, -1 pure ground.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#if SKINNED
// Skinned models: up to four joints a vertex, their matrices in the palette.
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uJoints[MAX_JOINTS];
#endif
#if TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
uniform mat4 uViewProjection;
// One matrix pair per instance of an instanced draw (a single draw uses the first).
uniform mat4 uModel[INSTANCES];
uniform mat3 uNormalMatrix[INSTANCES];
uniform mat4 uSunMatrix;
uniform vec3 uEye, uToSun, uSun, uSkyAmbient, uGroundAmbient;
uniform float uLift;  // metres towards the eye: a ground decal wins over the ground under it
out vec3 vWorld;
#if VERTEX_FOG
uniform vec3 uFogColor;
uniform float uFogStart, uFogEnd;
out float vFog;
#endif
#if VERTEX_COLOUR
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uUnlit;
out vec3 vColour;  // lit, in linear light
#elif LIGHT_SUM
uniform float uUnlit;
out vec3 vLight;  // ambient + sun (all light for lamps and glows)
#else
out vec3 vAmbient;
out vec3 vSunLight;
#endif
#if LOCAL
out vec3 vLocal;
out vec3 vLocalNormal;
#endif
#if ROAD
uniform vec3 uScale;
out vec3 vRoad;  // metres across, metres along, the face normal's up component
#endif
#if GLOSSY
out vec3 vNormal;
#endif
#if SHADOW
out vec4 vSunClip;
#endif
void main() {
#if SKINNED
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    vec3 position = (skin * vec4(aPosition, 1.0)).xyz;
    vec3 normal = mat3(skin) * aNormal;
#else
    vec3 position = aPosition;
    vec3 normal = aNormal;
#endif
    vec4 w = uModel[INSTANCE] * vec4(position, 1.0);
    if (uLift > 0.0) w.xyz += normalize(uEye - w.xyz) * uLift;
    vWorld = w.xyz;
    vec3 n = normalize(uNormalMatrix[INSTANCE] * normal);
    // Faces are lit on both sides alike: a plane seen from below is not black.
    if (dot(n, uEye - w.xyz) < 0.0) n = -n;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 sunLight = uSun * (max(dot(n, uToSun), 0.0) * 0.55);
#if VERTEX_FOG
    vFog = smoothstep(uFogStart, uFogEnd, length(w.xyz - uEye));
#endif
#if VERTEX_COLOUR
    vColour = toLinear(uColor.rgb) * mix(ambient + sunLight, vec3(1.0), uUnlit) + toLinear(uEmissive);
#if VERTEX_FOGGED_COLOUR
    vColour = mix(vColour, uFogColor, vFog);
#endif
#elif LIGHT_SUM
#if UNLIT_PER_VERTEX
    vLight = mix(ambient + sunLight, vec3(1.0), uUnlit);
#else
    vLight = ambient + sunLight;
#endif
#else
    vAmbient = ambient;
    vSunLight = sunLight;
#endif
#if LOCAL
    vLocal = position;
    vLocalNormal = normal;
#endif
#if ROAD
    vRoad = vec3(position.x * uScale.x, position.z * uScale.z, normal.y);
#endif
#if GLOSSY
    vNormal = n;
#endif
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOW
    vSunClip = uSunMatrix * w;
#endif
    gl_Position = uViewProjection * w;
}
)";

const char* kFragment = R"(
in vec3 vWorld;
#if VERTEX_FOG && !VERTEX_FOGGED_COLOUR
in float vFog;
#endif
#if VERTEX_COLOUR
in vec3 vColour;
#elif LIGHT_SUM
in vec3 vLight;
#else
in vec3 vAmbient;
in vec3 vSunLight;
#endif
#if LOCAL
in vec3 vLocal;
in vec3 vLocalNormal;
#endif
#if ROAD
in vec3 vRoad;
#endif
#if GLOSSY
in vec3 vNormal;
#endif
#if SHADOW
in vec4 vSunClip;
#endif
#if TEXTURED
in vec2 vUv;
#endif
uniform vec4 uColor;
uniform vec3 uEmissive;  // a model material's own light (lamps), as authored
uniform float uGloss;    // a model material's smoothness: 1 - roughness
uniform float uUnlit;    // 1: lamps and glows, their own colour whatever the light
uniform vec3 uScale;     // world length of the mesh's unit axes
uniform sampler2D uImage;
uniform float uTile;     // metres one tile of the image covers
uniform vec3 uEye, uToSun, uSun, uSkyAmbient, uFogColor;
uniform float uFogStart, uFogEnd;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;

// 1 inside [a, b] with soft edges one pixel wide.
float band(float x, float a, float b) {
    float w = max(fwidth(x), 1e-4);
    return smoothstep(a - w, a + w, x) * (1.0 - smoothstep(b - w, b + w, x));
}

float sunVisibility() {
#if SHADOW == 0
    return 1.0;
#else
    vec3 p = vSunClip.xyz / vSunClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps half a texel apart: soft edges for little cost.
    float z = p.z - 0.0015, o = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    return sum * 0.25;
#endif
}

void main() {
    vec3 tint = uColor.rgb;
    float alpha = uColor.a;
#if VERTEX_FOGGED_COLOUR
    const float fog = 0.0;  // already in the vertex's colour
#elif VERTEX_FOG
    float fog = vFog;
#else
    float fog = smoothstep(uFogStart, uFogEnd, length(vWorld - uEye));
#endif
#if SURFACE == 7  // contact shadow: a soft dark patch
    float d = length(vLocal.xz) / 5.0;
    fragColor = vec4(0.0, 0.0, 0.0, (1.0 - smoothstep(0.3, 1.0, d)) * alpha * 0.72 * (1.0 - fog));
    return;
#endif
#if SURFACE == 5
    tint *= texture(uImage, vec2(dot(vLocal.xz * uScale.xz, abs(vLocalNormal.zx)), vLocal.y * uScale.y) / uTile).rgb * 2.0;
#elif SURFACE >= 1 && SURFACE <= 4
    tint *= texture(uImage, vWorld.xz / uTile).rgb * 2.0;
#endif
#if GLOSSY
    float gloss = 0.0;  // 0 matte .. 1 mirror-like
#endif
#if TEXTURED
    vec4 texel = texture(uImage, vUv);
    tint *= texel.rgb;
    alpha *= texel.a;
#endif
#if MODEL && GLOSSY
    gloss = uGloss;
#endif
#if SURFACE == 3
    if (vRoad.z > 0.5) {  // road markings
        float across = vRoad.x, along = vRoad.y;
        float halfW = 0.5 * uScale.x, halfL = 0.5 * uScale.z;
        // Markings stop half a road's width from each end, where pieces meet at junctions.
        float x = halfL - abs(along), w = max(fwidth(x), 1e-4);
        float onPiece = smoothstep(halfW - w, halfW + w, x);
        float edge = band(abs(across), halfW - 0.75, halfW - 0.55);
        float centre = band(abs(across), 0.0, 0.12) * band(fract(along / 6.0), 0.0, 0.55);
        tint = mix(tint, vec3(0.92, 0.92, 0.9), edge * onPiece);
        tint = mix(tint, vec3(0.95, 0.8, 0.25), centre * onPiece);
    }
#endif
#if SURFACE == 5
    if (abs(vLocalNormal.y) < 0.5) {  // facade: a window every 2.6 m, floors of 3 m
        float width = dot(uScale.xz, abs(vLocalNormal.zx));
        float h = dot(vLocal.xz * uScale.xz, abs(vLocalNormal.zx)) + 0.5 * width;
        float v = (vLocal.y + 0.5) * uScale.y;
        float rows = band(v, 2.5, uScale.y - 0.6) * band(h, 1.0, width - 1.0);
        float win = band(fract(h / 2.6), 0.2, 0.8) * band(fract(v / 3.0), 0.3, 0.8) * rows;
        float frame = band(fract(h / 2.6), 0.15, 0.85) * band(fract(v / 3.0), 0.25, 0.85) * rows;
        tint = mix(tint, tint * 0.6, frame - win);
        tint = mix(tint, vec3(0.16, 0.22, 0.3), win);
        gloss = 0.85 * win;
    }
#endif
#if SURFACE == 6
    {  // vehicle: side windows with pillars, windscreen and rear window
        float y = vLocal.y, along = vLocal.z * uScale.z;
        float glass = 0.0;
        if (abs(vLocalNormal.x) > 0.5)
            glass = band(y, 0.08, 0.42) * band(vLocal.z, -0.44, 0.36) * band(fract(along / 1.45), 0.1, 1.0);
        else if (vLocalNormal.z > 0.5)
            glass = band(y, -0.1, 0.43) * band(abs(vLocal.x), 0.0, 0.44);
        else if (vLocalNormal.z < -0.5)
            glass = band(y, 0.1, 0.42) * band(abs(vLocal.x), 0.0, 0.4);
        tint = mix(tint, vec3(0.1, 0.14, 0.18), glass);
        gloss = mix(0.45, 0.9, glass);
    }
#endif
#if SURFACE == 8
    {  // wheel: rubber round a metal rim
        float rim = band(length(vLocal.xz), 0.0, 0.33) * band(abs(vLocal.y), 0.8, 2.0);
        tint = mix(tint, vec3(0.7, 0.71, 0.72), rim);
        gloss = 0.6 * rim;
    }
#endif

#if VERTEX_COLOUR
    vec3 c = vColour;
#elif LIGHT_SUM
    const float sunSeen = 1.0;
    vec3 c = toLinear(tint) * vLight;
#else
    float sunSeen = sunVisibility();
    vec3 c = toLinear(tint) * (vAmbient + vSunLight * sunSeen);
#endif
#if GLOSSY
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    vec3 h = normalize(uToSun + v);
    float nh = max(dot(n, h), 0.0), nh2 = nh * nh, nh4 = nh2 * nh2, nh16 = nh4 * nh4 * nh4 * nh4;
    float nh64 = nh16 * nh16 * nh16 * nh16;
    float m = 1.0 - max(dot(n, v), 0.0), m2 = m * m;
    c += uSun * (mix(nh16, nh64, gloss) * gloss * 0.3 * sunSeen) + uSkyAmbient * (m2 * m2 * m * gloss * 0.5);
#endif
#if !UNLIT_PER_VERTEX && !VERTEX_COLOUR
    c = mix(c, toLinear(tint), uUnlit);
#endif
#if MODEL && !VERTEX_COLOUR
    c += toLinear(uEmissive);
#endif
    c = mix(c, uFogColor, fog);
    fragColor = vec4(sqrt(max(c, vec3(0.0))), alpha);
}
)";

/// The surface whose program draws `surface`.
int programSurface(int surface) {
    // The ground images are drawn alike, only the image bound and its tile differ.
    if (surface == static_cast<int>(SurfaceLook::Asphalt) || surface == static_cast<int>(SurfaceLook::Dirt))
        return static_cast<int>(SurfaceLook::Grass);
    // Every other code keeps its own program. For the folded ones the caller must still bind the
    // right image and set uTile, as nothing in the returned program tells them apart.
    return surface;
}

}  // namespace

// Deleting programs needs the GL context they were made in to be current; slots never compiled
// hold 0 and are passed over.
GlWorldShader::~GlWorldShader() {
    for (auto& v : variants_)
        if (v.program) glDeleteProgram(v.program);
}

// Returns the program for a surface code, compiling it on the first request, so that first draw
// pays for the compile and link. Null means the code is out of range or the program could not be
// made; a bad code leaves `error` untouched. The range is tested before the code is used, which
// keeps the slot computed from it inside the table.
const GlWorldShader::Variant* GlWorldShader::variant(int surface, bool shadow, std::string& error, bool skinned) {
    if (surface < 0 || surface >= kSurfaceCodes) return nullptr;
    surface = programSurface(surface);
    // Slots come in pairs per surface, without and with shadow, and the skinned set follows the
    // whole plain set. Surface 9 with shadow is slot 9 * 2 + 1 = 19, and its skinned twin is
    // kSurfaceCodes * 2 + 19. variants_ therefore needs four slots per surface code. Folding
    // happens before this, so Asphalt and Dirt land in Grass's slots and compile nothing of their
    // own.
    std::size_t i = (skinned ? kSurfaceCodes * 2 : 0) + static_cast<std::size_t>(surface) * 2 + (shadow ? 1 : 0);
    Variant& v = variants_[i];
    if (v.program) return &v;
    // A failed build is not tried again each frame. `error` is filled only by the call that
    // failed; later calls return null without touching it.
    if (v.failed) return nullptr;
    // Surfaces whose pixels cost differently get programs of their own: a software
    // renderer runs every branch of a shader for every pixel, so one shader with all
    // patterns would pay for all of them. Each program is made when first asked for: a
    // software renderer keeps every program's compiled code in memory, and a quality
    // uses only some of them.
    std::string header = "#version 330 core\n#define SURFACE " + std::to_string(surface) + "\n#define SHADOW " +
                         (shadow ? "1" : "0") + "\n#define SKINNED " + (skinned ? "1" : "0") +
                         "\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
    // Skinned people are drawn one by one (each has its own pose): one matrix pair.
    header += skinned ? "#define INSTANCES 1\n#define INSTANCE 0\n"
                      : "#define INSTANCES " + std::to_string(kMaxInstances) + "\n#define INSTANCE gl_InstanceID\n";
    // The order matters: #version has to come first in a GLSL source, and the shared block tests
    // SURFACE and SHADOW, which must be defined by then. An undefined name in an #if would be an
    // error or select the wrong branch.
    header += kCommon;
    std::string vs = header + kVertex, fs = header + kFragment;
    // Both stages get the identical header, so the inputs the pixels declare match what the
    // vertices write.
    v.program = linkProgram(vs.c_str(), fs.c_str(), error);
    if (!v.program) {
        v.failed = true;
        return nullptr;
    }
    // A uniform the variant does not use has location -1, and glUniform calls silently ignore -1.
    // Callers can thus set the same list for every variant without asking which surface it is.
    auto at = [&](const char* name) { return glGetUniformLocation(v.program, name); };
    v.uViewProjection = at("uViewProjection");
    // For an array this is the location of element 0: uploading n matrices fills instances 0 to n
    // - 1. The normal matrices must be filled in the same order, since gl_InstanceID indexes both,
    // and one draw can hold at most kMaxInstances.
    v.uModel = at("uModel");
    v.uNormalMatrix = at("uNormalMatrix");
    v.uEye = at("uEye");
    // In metres; zero or less leaves the vertex where it is.
    v.uLift = at("uLift");
    v.uSunMatrix = at("uSunMatrix");
    v.uColor = at("uColor");
    v.uUnlit = at("uUnlit");
    v.uScale = at("uScale");
    v.uImage = at("uImage");
    // Divides the coordinates of the ground and facade images, so it must not be zero for them:
    // with 4, a point 10 m along x samples at 2.5, halfway through the third tile.
    v.uTile = at("uTile");
    v.uEmissive = at("uEmissive");
    v.uGloss = at("uGloss");
    v.uToSun = at("uToSun");
    v.uSun = at("uSun");
    v.uSkyAmbient = at("uSkyAmbient");
    v.uGroundAmbient = at("uGroundAmbient");
    v.uFogColor = at("uFogColor");
    // The start must lie below the end, because smoothstep is undefined when its edges are equal
    // or reversed.
    v.uFogStart = at("uFogStart");
    v.uFogEnd = at("uFogEnd");
    // Found only in shadow variants; the others never sample the map, so they need no map bound.
    v.uShadowMap = at("uShadowMap");
    // One map texel in 0 to 1 texture coordinates, such as 1/2048 for a map 2048 wide. It has to
    // follow the map's size, or the four taps spread too far or fall together.
    v.uShadowTexel = at("uShadowTexel");
    // Present only in skinned variants, which take at most kMaxJoints matrices, the same limit the
    // shadow map's palette has.
    v.uJoints = at("uJoints");
    return &v;
}

}  // namespace hw

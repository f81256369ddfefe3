// glTF models: the frame change to the scene's left-handed one, the hierarchy and
// materials, broken files refused with a clear error, the model library's cache and
// what ModelRenderers put in the draw list.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/ImageFile.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SceneView.h"
#include "platform/scene/SceneLibrary.h"
#include "support/Near.h"
#include "support/QuietServices.h"
#include "support/TempFolder.h"

using namespace hw;
using testsupport::expectNear;

namespace {

// Builds a small two-node glTF model as bytes in memory and checks what the loader makes of it.
// The JSON text and the binary block are written separately and joined into a .glb container; the
// variants, textured or broken, come from replacing pieces of that text or changing single bytes.
// The later tests write such bytes to temporary folders to check the model library's caching and
// logging. The last one checks the draw list and the scene checker, neither of which needs a
// readable model.
void put(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}
// Copies the value in the machine's own byte order, which matches the format's little-endian
// numbers on a little-endian machine.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) { put(out, &v, 4); }

/// A .glb container of `json` and `bin` (both padded to 4 bytes as the format wants).
std::vector<std::uint8_t> glb(std::string json, std::vector<std::uint8_t> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    putU32(out, 0x46546C67);  // "glTF"
    putU32(out, 2);
    // The total counts the 12-byte file header and 8 bytes of header per chunk. It must be taken
    // after the padding above, because the chunk lengths include it.
    putU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    // Each chunk gives its length first and then its type; the length leaves out those 8 bytes.
    putU32(out, static_cast<std::uint32_t>(json.size()));
    putU32(out, 0x4E4F534A);  // "JSON"
    put(out, json.data(), json.size());
    // Without binary data the chunk is left out altogether, as the total above assumes.
    if (!bin.empty()) {
        putU32(out, static_cast<std::uint32_t>(bin.size()));
        putU32(out, 0x004E4942);  // "BIN\0"
        put(out, bin.data(), bin.size());
    }
    return out;
}

// One triangle in glTF's frame: (1,0,0), (0,1,0), (0,0,0) wound counter-clockwise seen
// from +z, normals +z; a parent "Body" and its child "Wheel" at (0.8, 0.3, 1.2) turned 90
// degrees about y; an emissive material; a clip turning the wheel.
std::vector<std::uint8_t> binOf() {
    std::vector<std::uint8_t> bin;
    const float positions[] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uvs[] = {1, 0, 0, 1, 0, 0};
    // Three indices take 6 bytes; the fourth brings the block to 8, so the float times after it
    // start at 104, a multiple of 4.
    const std::uint16_t indices[] = {0, 1, 2, 0};  // last one is padding
    const float times[] = {0, 2};
    // A quarter turn has a half angle of 45 degrees, whose sine and cosine are both sqrt(0.5). The
    // first key below is no turn and the second is 90 degrees about y.
    const float s = std::sqrt(0.5f);
    const float rotations[] = {0, 0, 0, 1, 0, s, 0, s};  // x, y, z, w
    // The byte offsets noted on these lines are the ones the JSON's views and accessors point at,
    // so the order and sizes here must change together with kJson.
    put(bin, positions, sizeof positions);   // 0
    put(bin, normals, sizeof normals);       // 36
    put(bin, uvs, sizeof uvs);               // 72
    put(bin, indices, sizeof indices);       // 96
    put(bin, times, sizeof times);           // 104
    put(bin, rotations, sizeof rotations);   // 112 .. 144
    return bin;
}

// An accessor's place is its view's offset plus its own: the rotations start at 104 + 8 = 112 and
// end at 112 + 32 = 144, the buffer's length. The index view is 6 bytes long and so leaves out the
// padding index. Tests edit this text by exact match, so even a change of spacing can stop a
// replacement from being found.
const char* kJson = R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "Body", "children": [1], "mesh": 0},
    {"name": "Wheel", "translation": [0.8, 0.3, 1.2], "rotation": [0, 0.7071068, 0, 0.7071068], "mesh": 0}
  ],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                              "indices": 3, "material": 0}]}],
  "materials": [{"name": "Lamp", "emissiveFactor": [1, 0.25, 0],
                 "pbrMetallicRoughness": {"baseColorFactor": [0.25, 1, 0.0, 1], "metallicFactor": 0, "roughnessFactor": 0.3}}],
  "buffers": [{"byteLength": 144}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 96},
                  {"buffer": 0, "byteOffset": 96, "byteLength": 6},
                  {"buffer": 0, "byteOffset": 104, "byteLength": 40}],
  "accessors": [
    {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
    {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
    {"bufferView": 2, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [2]},
    {"bufferView": 2, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC4"}
  ],
  "animations": [{"name": "Spin", "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}],
                  "samplers": [{"input": 4, "output": 5, "interpolation": "LINEAR"}]}]
})";

// Changes the first match only. If the text is not found the test is marked as failed, since the
// caller would otherwise go on with an unchanged model and test nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// ASSERT macros need a function returning void, so a failed load is recorded here and an empty
// model returned; the callers' own size checks then stop them before they index into it.
ModelData loadGood() {
    std::string error;
    auto m = loadGlbFromMemory(glb(kJson, binOf()), "tri", error);
    EXPECT_TRUE(m) << error;
    return m ? *m : ModelData{};
}

}  // namespace

TEST(GltfLoader, MirrorsXIntoTheScenesFrameKeepingTrianglesOutward) {
    ModelData m = loadGood();
    ASSERT_EQ(m.meshes.size(), 1u);
    const ModelPrimitive& p = m.meshes[0].primitives.at(0);
    ASSERT_EQ(p.positions.size(), 3u);
    expectNear(p.positions[0], {-1, 0, 0});
    expectNear(p.positions[1], {0, 1, 0});
    expectNear(p.normals[0], {0, 0, 1});
    ASSERT_EQ(p.indices.size(), 3u);
    // Mirroring x alone would turn the face round: (-1,0,0), (0,1,0), (0,0,0) taken in the file's
    // order gives a cross product along -z, while the normal stays +z. The vertices keep their
    // order, so the indices must be the part that changes.
    Vec3 a = p.positions[p.indices[0]], b = p.positions[p.indices[1]], c = p.positions[p.indices[2]];
    EXPECT_GT(dot(cross(b - a, c - a), p.normals[0]), 0.0f) << "the face must still point along its normal";
    ASSERT_EQ(p.uv0.size(), 3u);
    EXPECT_FLOAT_EQ(p.uv0[0][0], 1);

    // The wheel: glTF +x is the model's left, so it sits on the scene's -x; a quarter
    // turn that took glTF's front (+z) to its +x takes it to the scene's -x.
    int wheel = m.findNode("Wheel");
    ASSERT_EQ(wheel, 1);
    EXPECT_EQ(m.nodes[1].parent, 0);
    EXPECT_EQ(m.nodes[0].children, std::vector<int>{1});
    EXPECT_EQ(m.roots, std::vector<int>{0});
    expectNear(m.nodes[1].translation, {-0.8f, 0.3f, 1.2f});
    expectNear(m.nodes[1].rotation.rotate({0, 0, 1}), {-1, 0, 0});
    // The wheel's own +z now points to -x, so a point one unit along it lands at -0.8 - 1 = -1.8.
    expectNear(transformPoint(m.modelMatrix(wheel), {0, 0, 1}), {-1.8f, 0.3f, 1.2f});

    // Bounds: the body's triangle and the wheel's turned one.
    Bounds all = m.bounds();
    // The wheel's turned triangle lies at x = -0.8 with y from 0.3 to 1.3 and z from 0.2 to 1.2.
    // The body's triangle supplies the least corner and the greatest x, the wheel the greatest y
    // and z.
    expectNear(all.min, {-1, 0, 0});
    expectNear(all.max, {0, 1.3f, 1.2f});
    // Asked for one node, the bounds come in that node's own frame, so the wheel's translation and
    // turn do not appear.
    Bounds wheelOnly = m.bounds(wheel);
    expectNear(wheelOnly.min, {-1, 0, 0});
    expectNear(wheelOnly.max, {0, 1, 0});
    EXPECT_EQ(m.subtree(0), (std::vector<int>{0, 1}));
    // Both nodes use the same one-triangle mesh, and it counts once for each use.
    EXPECT_EQ(m.triangleCount(), 2);
}

TEST(GltfLoader, ReadsMaterialsAndClipsInTheScenesFrame) {
    ModelData m = loadGood();
    ASSERT_EQ(m.materials.size(), 1u);
    const ModelMaterial& mat = m.materials[0];
    EXPECT_EQ(mat.name, "Lamp");
    // Linear factors become the renderer's authored (gamma 2) colours.
    EXPECT_NEAR(mat.baseColor.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mat.baseColor.g, 1.0f, 1e-5f);
    // The green emissive factor of 0.25 becomes sqrt(0.25) = 0.5, the same conversion as for the
    // base colour; roughness and metallic are not colours and stay as written.
    EXPECT_NEAR(mat.emissive.y, 0.5f, 1e-5f);
    EXPECT_NEAR(mat.roughness, 0.3f, 1e-5f);
    EXPECT_NEAR(mat.metallic, 0.0f, 1e-5f);
    // The material names no texture, and -1 stands for no image.
    EXPECT_EQ(mat.baseColorImage, -1);
    EXPECT_EQ(m.meshes[0].primitives[0].material, 0);

    const ModelClip* spin = m.findClip("Spin");
    ASSERT_NE(spin, nullptr);
    // The length of the clip is the time of its last key.
    EXPECT_FLOAT_EQ(spin->duration, 2);
    ASSERT_EQ(spin->channels.size(), 1u);
    const ClipChannel& ch = spin->channels[0];
    EXPECT_EQ(ch.node, 1);
    EXPECT_EQ(ch.path, ChannelPath::Rotation);
    EXPECT_EQ(ch.interpolation, Interpolation::Linear);
    // Two keys of four numbers each lie in one flat list, so the second key starts at index 4.
    ASSERT_EQ(ch.values.size(), 8u);
    Quat last{ch.values[4], ch.values[5], ch.values[6], ch.values[7]};
    expectNear(last.rotate({0, 0, 1}), {-1, 0, 0});  // the same mirror as the node's pose
}

TEST(GltfLoader, OnlyABlendedMaterialKeepsItsAlpha) {
    // Glass is a BLEND material; the other modes draw whole, whatever the factor's alpha.
    const std::string factor = R"("baseColorFactor": [0.25, 1, 0.0, 1])";
    struct Case { const char* mode; float alpha; } cases[] = {{"", 1}, {R"("alphaMode": "OPAQUE", )", 1},
                                                              {R"("alphaMode": "MASK", )", 1},
                                                              {R"("alphaMode": "BLEND", )", 0.4f}};
    for (const Case& c : cases) {
        std::string json = replaced(kJson, factor, R"("baseColorFactor": [0.25, 1, 0.0, 0.4])");
        // Each mode fragment ends with its own comma, so it can be put in before the next member
        // and leave valid JSON.
        json = replaced(json, R"({"name": "Lamp", )", std::string(R"({"name": "Lamp", )") + c.mode);
        std::string error;
        auto m = loadGlbFromMemory(glb(json, binOf()), "tri", error);
        ASSERT_TRUE(m) << c.mode << error;
        // Alpha is not converted like the colours: 0.4 stays 0.4, where a square root would give
        // about 0.63.
        EXPECT_NEAR(m->materials.at(0).baseColor.a, c.alpha, 1e-5f) << c.mode;
    }
}

TEST(GltfLoader, DecodesAnEmbeddedImageForTheMaterialsBaseColour) {
    // A 2 x 2 PNG (top row red and green, bottom row blue and half-transparent white)
    // in the binary chunk, used by the material's base colour texture.
    const testsupport::TempFolder folder("haulway-gltf-image");
    const std::vector<unsigned char> texels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The PNG goes through a file because the writer takes a path; its bytes are read back to be
    // embedded.
    ASSERT_TRUE(writePng((folder / "t.png").string(), 2, 2, texels));
    std::ifstream in(folder / "t.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> bin = binOf();
    // Taken before the PNG is appended, so it is the offset where the image starts: 144, straight
    // after the animation data.
    const std::size_t at = bin.size();
    bin.insert(bin.end(), png.begin(), png.end());
    // The new view is the fourth, which is why the image refers to bufferView 3.
    std::string json = replaced(kJson, R"({"buffer": 0, "byteOffset": 104, "byteLength": 40}],)",
                                R"({"buffer": 0, "byteOffset": 104, "byteLength": 40},
                  {"buffer": 0, "byteOffset": )" + std::to_string(at) + R"(, "byteLength": )" +
                                    std::to_string(png.size()) + R"(}],
  "images": [{"name": "Checker", "bufferView": 3, "mimeType": "image/png"}],
  "textures": [{"source": 0}],)");
    // The declared buffer length must grow with the data, or the image's view would reach past the
    // buffer's end.
    json = replaced(json, R"("buffers": [{"byteLength": 144}])", R"("buffers": [{"byteLength": )" + std::to_string(bin.size()) + "}]");
    json = replaced(json, R"("metallicFactor": 0, "roughnessFactor": 0.3})",
                    R"("metallicFactor": 0, "roughnessFactor": 0.3, "baseColorTexture": {"index": 0}})");
    std::string error;
    auto m = loadGlbFromMemory(glb(json, bin), "textured", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->images.size(), 1u);
    const ModelImage& image = m->images[0];
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, texels) << "RGBA8, top row first";
    // The material points to texture 0, whose source is image 0; the loaded material holds the
    // image's index.
    EXPECT_EQ(m->materials[0].baseColorImage, 0);
}

TEST(GltfLoader, BrokenFilesGiveAClearErrorNotACrash) {
    const std::vector<std::uint8_t> good = glb(kJson, binOf());
    // The JSON is far longer than the binary data, so the cut falls inside the JSON chunk while
    // the headers still give the full lengths.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> wrongMagic = good;
    wrongMagic[0] = 'x';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* expected;  ///< a part of the error
    };
    // Each case spoils one thing. For example, 300 VEC2 values need 2400 bytes where the view has
    // 96, NORMAL 17 is past the six accessors, and the cycle makes Body a child of its own child.
    // The last case leaves one rotation for two key times.
    const Case cases[] = {
        {"empty", {}, ""},
        {"truncated", truncated, ""},
        {"wrong magic", wrongMagic, ""},
        {"not JSON", glb("{ this is not json", binOf()), ""},
        {"accessor past its view",
         glb(replaced(kJson, R"("componentType": 5126, "count": 3, "type": "VEC2")", R"("componentType": 5126, "count": 300, "type": "VEC2")"), binOf()),
         "accessor"},
        {"missing accessor", glb(replaced(kJson, R"("NORMAL": 1)", R"("NORMAL": 17)"), binOf()), "accessor"},
        {"missing buffer", glb(replaced(kJson, R"({"buffer": 0, "byteOffset": 96)", R"({"buffer": 4, "byteOffset": 96)"), binOf()), "buffer"},
        {"index past the vertices", glb(kJson, [] {
             auto b = binOf();
             // The indices start at byte 96 and take two bytes each, so this is the low byte of
             // the second one: 1 becomes 9, with only three vertices present.
             b[96 + 2] = 9;
             return b;
         }()), "index 9"},
        {"node cycle", glb(replaced(kJson, R"("mesh": 0}
  ])", R"("mesh": 0, "children": [0]}
  ])"), binOf()), "node"},
        {"unknown material", glb(replaced(kJson, R"("indices": 3, "material": 0)", R"("indices": 3, "material": 5)"), binOf()), "material"},
        {"too few key values", glb(replaced(kJson, R"("count": 2, "type": "VEC4")", R"("count": 1, "type": "VEC4")"), binOf()), "values"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto m = loadGlbFromMemory(c.bytes, "broken", error);
        EXPECT_FALSE(m) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Where the table gives expected wording, the message must name the part at fault, so that
        // whoever made the model can find it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(loadGltfFile("/nonexistent/folder/bus.glb", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST(ModelLibrary, LoadsEachModelOnceOnFirstUseAndLogsAnUnusableOneOnce) {
    const testsupport::TempFolder folder("haulway-models");
    const std::vector<std::uint8_t> bytes = glb(kJson, binOf());
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the library looks for it.
    std::ofstream(folder / "tri.glb", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder / "junk.glb") << "not a model";
    ModelLibrary library(folder.path());
    Log log(false);
    // Making the library loads nothing; a model is read when it is first asked for.
    EXPECT_EQ(library.size(), 0u);
    auto first = library.find("tri", log);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "tri");
    EXPECT_EQ(library.find("tri", log), first) << "shared, not read again";

    EXPECT_EQ(library.find("junk", log), nullptr);
    EXPECT_EQ(library.find("missing", log), nullptr);
    // The failure is remembered like a loaded model, so asking again must not add a second log
    // line.
    EXPECT_EQ(library.find("missing", log), nullptr);
    EXPECT_EQ(library.find("../tri", log), nullptr);
    EXPECT_EQ(library.find("", log), nullptr);
    ASSERT_EQ(log.lines().size(), 3u) << "one line each for junk, missing and ../tri";
    EXPECT_NE(log.lines()[0].find("junk"), std::string::npos);
    EXPECT_NE(log.lines()[2].find("not a plain model name"), std::string::npos);
}

TEST(ModelRenderer, DrawListHasEnabledModelsOfActiveObjectsAndTheCheckerKnowsTheFiles) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& bus = s.createObject("Bus");
    bus.setLocalPosition({5, 0, 0});
    auto& body = bus.add<ModelRenderer>();
    body.model = "city_bus";
    body.node = "Body";
    body.tint = {1, 0.5f, 0.5f, 1};
    SceneObject& wheel = s.createObject("Wheel", &bus);
    wheel.setLocalPosition({1, 0.5f, 2});
    wheel.add<ModelRenderer>().model = "city_bus";
    s.createObject("Off", &bus).add<ModelRenderer>().model = "city_bus";
    // Four renderers are made, but this inactive object and the disabled component below must not
    // be drawn, which leaves two.
    s.findByPath("Bus/Off")->setActive(false);
    s.createObject("Disabled").add<ModelRenderer>().setEnabled(false);
    s.activateAll();

    SceneDraws draws = collectDraws(s);
    EXPECT_TRUE(draws.meshes.empty());
    ASSERT_EQ(draws.models.size(), 2u);
    EXPECT_EQ(draws.models[0].node, "Body");
    EXPECT_EQ(draws.models[0].tint, (Color{1, 0.5f, 0.5f, 1}));
    // The wheel's world matrix includes its parent's place: (5, 0, 0) + (1, 0.5, 2) = (6, 0.5, 2).
    expectNear(transformPoint(draws.models[1].world, {0, 0, 0}), {6, 0.5f, 2});
    EXPECT_EQ(rt.models().size(), 0u) << "collecting the draw list reads no model";

    // The scene checker reports a model that has no file.
    namespace fs = std::filesystem;
    const testsupport::TempFolder folder("haulway-model-check");
    fs::create_directories(folder / "scenes");
    fs::create_directories(folder / "models");
    // The content is not a model, yet the check must pass for "van": it asks whether the file is
    // there and does not read it, so the node name is not reported either.
    std::ofstream(folder / "models" / "van.glb") << "x";
    std::ofstream(folder / "scenes" / "Street.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "ModelRenderer", "model": "van", "node": "WheelFL"}]},
                           {"name": "B", "components": [{"type": "ModelRenderer", "model": "lorry"}]}]})";
    SceneLibrary library(folder.path());
    std::vector<std::string> faults = library.checkAll();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("unknown model \"lorry\""), std::string::npos) << faults[0];
}

/*
 * Turns glTF models, from memory or from disk, into ModelData whose x axis runs the other way.
 * Both loaders let tinygltf parse the file and decode its pictures, then pass the result through
 * finish() to convert(), which walks nodes, meshes, images, materials, skins and clips. A Reader
 * shared by these steps does the checked access to the binary data and holds the caller's error
 * string. The first failure writes its message there and drops the whole model. The mirror has to
 * reach positions, normals, winding, poses, inverse bind matrices and animation keys alike, or the
 * parts no longer fit together.
 */
#include "platform/render/GltfLoader.h"

// Debian's tinygltf is a shared library (libtinygltf.so, images through libstb): the
// header is included here for its declarations only.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace hw {

namespace {

// --- the frame change: mirror x ------------------------------------------------------

Vec3 mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
/// A rotation seen in the mirror: the axis mirrored and the sense reversed.
Quat mirrored(const Quat& q) { return {q.w, q.x, -q.y, -q.z}; }
/// F * m * F with F = diag(-1, 1, 1, 1): entries with exactly one index 0 change sign.
Mat4 mirrored(Mat4 m) {
    // Matrices are column-major: entry c * 4 + r. The x translation, m[12], has c = 3 and r = 0
    // and is negated, while m[0] would be negated twice and so stays. As F is its own inverse,
    // mirrored matrices still multiply in step: (F A F)(F B F) = F (A B) F.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((r == 0) != (c == 0)) m[static_cast<std::size_t>(c * 4 + r)] = -m[static_cast<std::size_t>(c * 4 + r)];
    return m;
}

// --- accessors, read with every offset checked -----------------------------------------

struct Reader {
    // Both are references, so the model and the error string must outlive the Reader.
    const tinygltf::Model& model;
    std::string& error;

    // Returns false so that a reader can record the message and leave in one statement; convert()
    // uses it with a comma and yields nullopt instead.
    bool fail(const std::string& what) {
        error = what;
        return false;
    }

    /// Accessor `index` as `components` floats an element (normalised integers to 0..1 or
    /// -1..1, other integers as they are). `what` names it in an error.
    bool floats(int index, int components, std::vector<float>& out, const std::string& what) {
        // Cleared first, so a caller that reuses one vector for several attributes does not see
        // the values of the previous one after an early failure.
        out.clear();
        if (index < 0 || index >= static_cast<int>(model.accessors.size()))
            return fail(what + ": accessor " + std::to_string(index) + " does not exist");
        const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return fail(what + ": sparse accessors are not supported");
        int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        if (have != components)
            return fail(what + ": accessor " + std::to_string(index) + " has " + std::to_string(have) +
                        " components an element, expected " + std::to_string(components));
        int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (size <= 0) return fail(what + ": accessor " + std::to_string(index) + " has an unknown component type");
        const std::size_t count = a.count;
        // Sized and zeroed before the buffer view is looked at, because an accessor without a view
        // has to come out as zeros of the full length.
        out.assign(count * static_cast<std::size_t>(components), 0.0f);
        if (a.bufferView < 0) return true;  // no view: all zeros, as glTF says
        if (a.bufferView >= static_cast<int>(model.bufferViews.size()))
            return fail(what + ": buffer view " + std::to_string(a.bufferView) + " does not exist");
        const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(model.buffers.size()))
            return fail(what + ": buffer " + std::to_string(v.buffer) + " does not exist");
        const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(v.buffer)].data;
        // Compared by subtraction, since byteOffset + byteLength could wrap round on absurd values
        // and pass.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
            return fail(what + ": buffer view " + std::to_string(a.bufferView) + " runs past its buffer");
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
        // A stride of 0 means the elements are packed end to end; a larger one skips over
        // interleaved attributes.
        const std::size_t stride = v.byteStride ? v.byteStride : element;
        if (stride < element) return fail(what + ": buffer view stride is smaller than an element");
        // With no elements there is nothing to bound, and count - 1 would wrap to a huge number.
        if (count > 0) {
            const std::size_t limit = v.byteLength;
            // The last element needs just its own bytes, not a whole stride. Ten elements of 12
            // bytes at stride 16 end at 9 * 16 + 12 = 156, so a view of 156 bytes passes and one
            // of 155 fails. The division comes first so that the product after it cannot overflow.
            if (a.byteOffset > limit || count - 1 > (limit - a.byteOffset) / stride ||
                a.byteOffset + (count - 1) * stride + element > limit)
                return fail(what + ": accessor " + std::to_string(index) + " runs past its buffer view");
        }
        const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c) {
                // The accessor's offset is relative to its view and the view's to its buffer, so
                // base already holds both; here only the element and the component are added.
                const unsigned char* p = base + i * stride + static_cast<std::size_t>(c * size);
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
                    component(p, a.componentType, a.normalized);
            }
        return true;
    }

    // One component at p as a float. The 32-bit integer cases ignore `normalized`, and large
    // values there are rounded, which is why indices() does not take its numbers from here.
    static float component(const unsigned char* p, int type, bool normalized) {
        // The argument serves to pick the type to read. The bytes are copied instead of read
        // through a cast pointer because p need not be aligned for that type.
        auto load = [p](auto v) {
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return load(0.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                float f = load(std::uint8_t{});
                return normalized ? f / 255.0f : f;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                float f = load(std::int8_t{});
                // The signed range has one more negative step than positive: -128 / 127 is about
                // -1.008, so it is held at -1. The 16-bit case below does the same for -32768.
                return normalized ? std::max(f / 127.0f, -1.0f) : f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                float f = load(std::uint16_t{});
                return normalized ? f / 65535.0f : f;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                float f = load(std::int16_t{});
                return normalized ? std::max(f / 32767.0f, -1.0f) : f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(load(std::uint32_t{}));
            case TINYGLTF_COMPONENT_TYPE_INT: return static_cast<float>(load(std::int32_t{}));
            default: return 0;
        }
    }

    /// Indices are read exactly (a float holds only 24 bits of an integer).
    bool indices(int index, std::vector<std::uint32_t>& out, const std::string& what) {
        out.clear();
        if (index < 0 || index >= static_cast<int>(model.accessors.size()))
            return fail(what + ": accessor " + std::to_string(index) + " does not exist");
        const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
        if (a.type != TINYGLTF_TYPE_SCALAR) return fail(what + ": indices are not scalars");
        int t = a.componentType;
        if (t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail(what + ": indices are not unsigned integers");
        // Checked like any accessor, then read again as integers.
        std::vector<float> unused;
        // This call is made for its checks: once it succeeds, the view, the buffer and the byte
        // range are known to be good, and the code below indexes them without testing again. It
        // has to stay ahead of them.
        if (!floats(index, 1, unused, what)) return false;
        out.resize(a.count);
        // No view means zeros, as in floats(); the resize after the clear has already filled them
        // in.
        if (a.bufferView < 0) return true;
        const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const std::size_t size = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(t)));
        // Must follow the same stride rule as floats(), or the range checked there is not the
        // range read here.
        const std::size_t stride = v.byteStride ? v.byteStride : size;
        const unsigned char* base = model.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = base + i * stride;
            // The sizes can be 1, 2 or 4, as the component type was limited to the three unsigned
            // ones above.
            if (size == 1) out[i] = *p;
            else if (size == 2) {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                out[i] = s;
            } else std::memcpy(&out[i], p, 4);
        }
        return true;
    }
};

// `i` counts vectors, not floats; the caller makes sure that i * 3 + 2 is inside.
Vec3 vec3At(const std::vector<float>& f, std::size_t i) { return {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]}; }

// tinygltf leaves these arrays empty when the file does not give them, so a short array means the
// fallback.
Vec3 vec3Of(const std::vector<double>& d, const Vec3& fallback) {
    if (d.size() < 3) return fallback;
    return {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
}

/// A rotation matrix's quaternion (columns of unit length).
Quat quatFromBasis(const Vec3& x, const Vec3& y, const Vec3& z) {
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks the largest of x, y and z, which keeps s away from zero. A
    // half turn about x has the diagonal (1, -1, -1) and trace -1: the second branch gets s = 4
    // and the quaternion (0, 1, 0, 0) in w, x, y, z order.
    float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {s / 4, (y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
        q = {(y.z - z.y) / s, s / 4, (y.x + x.y) / s, (z.x + x.z) / s};
    } else if (y.y > z.z) {
        float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
        q = {(z.x - x.z) / s, (y.x + x.y) / s, s / 4, (z.y + y.z) / s};
    } else {
        float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
        q = {(x.y - y.x) / s, (z.x + x.z) / s, (z.y + y.z) / s, s / 4};
    }
    // Takes out the rounding left over from columns that are not quite of unit length or square to
    // each other.
    return q.normalized();
}

/// A node's pose: its matrix taken apart (no shear, as glTF requires), or its TRS.
void readPose(const tinygltf::Node& n, ModelNode& out) {
    // The pose is still in the file's frame here; convert() mirrors translation and rotation
    // afterwards. Scale needs no change, as mirroring a diagonal matrix gives it back.
    if (n.matrix.size() == 16) {
        Mat4 m;
        for (std::size_t i = 0; i < 16; ++i) m[i] = static_cast<float>(n.matrix[i]);
        // The first three columns are the turned axes, each as long as its scale; m[12] to m[14]
        // hold the translation.
        Vec3 cx{m[0], m[1], m[2]}, cy{m[4], m[5], m[6]}, cz{m[8], m[9], m[10]};
        Vec3 s{length(cx), length(cy), length(cz)};
        // A negative determinant is a reflection, which no quaternion can express, so its sign
        // goes into the x scale. For the diagonal (-2, 3, 4) the lengths are 2, 3 and 4 and the
        // product is -24: the scale becomes (-2, 3, 4) and, with cx / -2 = (1, 0, 0), the rotation
        // is the identity.
        if (dot(cross(cx, cy), cz) < 0) s.x = -s.x;
        out.translation = {m[12], m[13], m[14]};
        out.scale = s;
        // An axis scaled to zero has no direction to recover and would divide by zero, so the
        // rotation keeps the value the node came with.
        if (s.x != 0 && s.y != 0 && s.z != 0) out.rotation = quatFromBasis(cx / s.x, cy / s.y, cz / s.z);
        return;
    }
    out.translation = vec3Of(n.translation, {});
    out.scale = vec3Of(n.scale, {1, 1, 1});
    if (n.rotation.size() == 4)  // glTF stores x, y, z, w
        out.rotation = Quat{static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                            static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])}
                           .normalized();
}

/// Smooth normals from the triangles (area-weighted) when a file has none.
std::vector<Vec3> normalsOf(const std::vector<Vec3>& p, const std::vector<std::uint32_t>& idx) {
    // Expects indices already checked against p. readPrimitive() passes mirrored positions with
    // the winding already swapped back, so the cross products face the same way as mirrored file
    // normals would.
    std::vector<Vec3> n(p.size());
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3 &a = p[idx[t]], &b = p[idx[t + 1]], &c = p[idx[t + 2]];
        // The cross product is twice the triangle's area long; adding it unnormalised is what
        // gives larger triangles more say.
        Vec3 f = cross(b - a, c - a);
        n[idx[t]] += f;
        n[idx[t + 1]] += f;
        n[idx[t + 2]] += f;
    }
    for (Vec3& v : n) v = normalize(v);
    return n;
}

bool readPrimitive(Reader& r, const tinygltf::Primitive& src, ModelPrimitive& out, const std::string& what) {
    // Accessor index of an attribute, or -1 when the primitive does not have it.
    auto attr = [&](const char* name) {
        auto it = src.attributes.find(name);
        return it == src.attributes.end() ? -1 : it->second;
    };
    int position = attr("POSITION");
    if (position < 0) return r.fail(what + ": has no POSITION");
    std::vector<float> f;
    if (!r.floats(position, 3, f, what + " POSITION")) return false;
    // The positions set the vertex count that the indices and the other attributes are held to.
    const std::size_t count = f.size() / 3;
    out.positions.resize(count);
    for (std::size_t i = 0; i < count; ++i) out.positions[i] = mirrored(vec3At(f, i));

    if (src.indices >= 0) {
        if (!r.indices(src.indices, out.indices, what + " indices")) return false;
    } else {
        // Without indices the vertices are taken in order, three to a triangle, so the rest of the
        // code has one case to handle.
        out.indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.indices[i] = static_cast<std::uint32_t>(i);
    }
    if (out.indices.size() % 3 != 0) return r.fail(what + ": index count is not a multiple of 3");
    // Has to come before normalsOf(), which uses the indices unchecked.
    for (std::uint32_t i : out.indices)
        if (i >= count) return r.fail(what + ": index " + std::to_string(i) + " is past its " + std::to_string(count) + " vertices");
    // The mirror turns the winding round: swap two corners back.
    for (std::size_t t = 0; t < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);

    // The copy loops below run to `count`, not to the length of the values read, so a shorter
    // attribute would be read past its end.
    auto sameCount = [&](const std::vector<float>& values, std::size_t per, const char* name) {
        if (values.size() == count * per) return true;
        return r.fail(what + " " + name + ": " + std::to_string(values.size() / per) + " values for " + std::to_string(count) +
                      " vertices");
    };
    if (int normal = attr("NORMAL"); normal >= 0) {
        if (!r.floats(normal, 3, f, what + " NORMAL") || !sameCount(f, 3, "NORMAL")) return false;
        out.normals.resize(count);
        // Normals are directions, and under a plain mirror they change just as positions do: x
        // changes sign.
        for (std::size_t i = 0; i < count; ++i) out.normals[i] = normalize(mirrored(vec3At(f, i)));
    } else {
        out.normals = normalsOf(out.positions, out.indices);
    }
    if (int uv = attr("TEXCOORD_0"); uv >= 0) {
        if (!r.floats(uv, 2, f, what + " TEXCOORD_0") || !sameCount(f, 2, "TEXCOORD_0")) return false;
        out.uv0.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.uv0[i] = {f[i * 2], f[i * 2 + 1]};
    }
    int joints = attr("JOINTS_0"), weights = attr("WEIGHTS_0");
    // Joint numbers mean nothing without their weights, nor weights without joints, so one alone
    // is an error.
    if ((joints >= 0) != (weights >= 0)) return r.fail(what + ": JOINTS_0 and WEIGHTS_0 come together");
    if (joints >= 0) {
        if (!r.floats(joints, 4, f, what + " JOINTS_0") || !sameCount(f, 4, "JOINTS_0")) return false;
        out.joints0.resize(count);
        // Clamped before the cast, because converting a float outside the range of the integer
        // type is undefined. Numbers up to 65535 pass through a float exactly.
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t c = 0; c < 4; ++c)
                out.joints0[i][c] = static_cast<std::uint16_t>(std::clamp(f[i * 4 + c], 0.0f, 65535.0f));
        if (!r.floats(weights, 4, f, what + " WEIGHTS_0") || !sameCount(f, 4, "WEIGHTS_0")) return false;
        out.weights0.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.weights0[i] = {f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]};
    }
    out.material = src.material;
    // A negative index stands for no material and passes.
    if (out.material >= static_cast<int>(r.model.materials.size()))
        return r.fail(what + ": material " + std::to_string(out.material) + " does not exist");
    return true;
}

bool readImage(Reader& r, const tinygltf::Image& src, ModelImage& out, std::size_t index) {
    const std::string what = "image " + std::to_string(index);
    out.name = src.name;
    // Positive sizes are also what lets the casts to size_t below be taken at face value.
    if (src.width <= 0 || src.height <= 0 || src.image.empty()) return r.fail(what + ": no picture decoded");
    const int channels = src.component, bytes = src.bits / 8;
    if (channels < 1 || channels > 4 || (bytes != 1 && bytes != 2)) return r.fail(what + ": unsupported pixel format");
    const std::size_t pixels = static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height);
    // Checked once for the whole picture so that sample() can index freely.
    if (src.image.size() < pixels * static_cast<std::size_t>(channels * bytes)) return r.fail(what + ": pixel data is short");
    out.width = src.width;
    out.height = src.height;
    out.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        // The high byte of a 16-bit sample (little-endian) is its 8-bit value.
        auto sample = [&](int c) { return src.image[(i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * static_cast<std::size_t>(bytes) + static_cast<std::size_t>(bytes - 1)]; };
        std::uint8_t* px = &out.rgba[i * 4];
        // One channel is grey and two are grey with alpha; the grey is spread over red, green and
        // blue. Pictures without alpha become opaque.
        if (channels <= 2) {
            px[0] = px[1] = px[2] = sample(0);
            px[3] = channels == 2 ? sample(1) : 255;
        } else {
            px[0] = sample(0);
            px[1] = sample(1);
            px[2] = sample(2);
            px[3] = channels == 4 ? sample(3) : 255;
        }
    }
    return true;
}

void readMaterial(const tinygltf::Model& m, const tinygltf::Material& src, ModelMaterial& out) {
    out.name = src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    // When the factor is absent, the default colour of ModelMaterial goes through the same square
    // root below. A linear 0.25 becomes 0.5; alpha is a coverage, not a colour, and is not rooted.
    if (pbr.baseColorFactor.size() == 4)
        out.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                         static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
    // glTF's factors are linear; the renderer takes authored (sRGB-like, gamma 2) colours.
    out.baseColor = {std::sqrt(std::max(out.baseColor.r, 0.0f)), std::sqrt(std::max(out.baseColor.g, 0.0f)),
                     std::sqrt(std::max(out.baseColor.b, 0.0f)), out.baseColor.a};
    // Only a BLEND material is see-through; OPAQUE (and MASK, drawn whole here) ignore
    // the factor's alpha, as glTF says.
    if (src.alphaMode != "BLEND") out.baseColor.a = 1;
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    // A material names a texture and the texture names an image. A broken link in this chain is
    // not an error: baseColorImage simply keeps its default.
    int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && texture < static_cast<int>(m.textures.size())) {
        int source = m.textures[static_cast<std::size_t>(texture)].source;
        if (source >= 0 && source < static_cast<int>(m.images.size())) out.baseColorImage = source;
    }
    Vec3 emissive = vec3Of(src.emissiveFactor, {});
    // The strength multiplies the linear factor, so it must be applied before the square root: a
    // factor of 1 at strength 4 gives 2, not 4. Results above 1 are kept. Without a numeric
    // strength the factor stands alone.
    if (auto it = src.extensions.find("KHR_materials_emissive_strength"); it != src.extensions.end()) {
        const tinygltf::Value& strength = it->second.Get("emissiveStrength");
        if (strength.IsNumber()) emissive *= static_cast<float>(strength.GetNumberAsDouble());
    }
    out.emissive = {std::sqrt(std::max(emissive.x, 0.0f)), std::sqrt(std::max(emissive.y, 0.0f)),
                    std::sqrt(std::max(emissive.z, 0.0f))};
}

bool readClip(Reader& r, const tinygltf::Animation& src, ModelClip& out, std::size_t index) {
    const std::string what = "animation " + (src.name.empty() ? std::to_string(index) : "'" + src.name + "'");
    out.name = src.name.empty() ? "clip" + std::to_string(index) : src.name;
    for (const tinygltf::AnimationChannel& ch : src.channels) {
        ClipChannel c;
        c.node = ch.target_node;
        if (c.node < 0 || c.node >= static_cast<int>(r.model.nodes.size()))
            return r.fail(what + ": channel targets node " + std::to_string(c.node) + ", which does not exist");
        // Floats a key holds: three for a translation or scale, four for a quaternion.
        int per = 3;
        if (ch.target_path == "translation") c.path = ChannelPath::Translation;
        else if (ch.target_path == "rotation") c.path = ChannelPath::Rotation, per = 4;
        else if (ch.target_path == "scale") c.path = ChannelPath::Scale;
        else continue;  // morph weights: not drawn
        if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
            return r.fail(what + ": sampler " + std::to_string(ch.sampler) + " does not exist");
        const tinygltf::AnimationSampler& s = src.samplers[static_cast<std::size_t>(ch.sampler)];
        bool cubic = s.interpolation == "CUBICSPLINE";
        // A cubic spline falls under Linear here, matching the reduction of its keys further down.
        c.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
        if (!r.floats(s.input, 1, c.times, what + " key times")) return false;
        std::vector<float> v;
        if (!r.floats(s.output, per, v, what + " values")) return false;
        // A cubic spline's keys are (in-tangent, value, out-tangent): the values are kept
        // and joined linearly.
        const std::size_t keys = c.times.size(), stored = cubic ? keys * 3 : keys;
        if (v.size() != stored * static_cast<std::size_t>(per))
            return r.fail(what + ": " + std::to_string(v.size() / static_cast<std::size_t>(per)) + " values for " +
                          std::to_string(keys) + " key times");
        // Equal neighbouring times are let through. The test is written as a negated >= so that a
        // NaN, for which each comparison is false, is refused too.
        for (std::size_t k = 1; k < keys; ++k)
            if (!(c.times[k] >= c.times[k - 1])) return r.fail(what + ": key times do not rise");
        c.values.reserve(keys * static_cast<std::size_t>(per));
        for (std::size_t k = 0; k < keys; ++k) {
            // For a cubic spline the + 1 steps over the in-tangent: key 2 of a translation starts
            // at float (2 * 3 + 1) * 3 = 21.
            const float* p = &v[(cubic ? k * 3 + 1 : k) * static_cast<std::size_t>(per)];
            if (c.path == ChannelPath::Rotation) {
                // The file's order is x, y, z, w, while the clip keeps w first. Keys must be
                // mirrored exactly as the node poses are, or a node would jump when a clip takes
                // over.
                Quat q = mirrored(Quat{p[3], p[0], p[1], p[2]}.normalized());
                c.values.insert(c.values.end(), {q.w, q.x, q.y, q.z});
            } else if (c.path == ChannelPath::Translation) {
                c.values.insert(c.values.end(), {-p[0], p[1], p[2]});
            } else {
                c.values.insert(c.values.end(), {p[0], p[1], p[2]});
            }
        }
        // The times rise, so the last is the channel's latest; the clip lasts as long as its
        // longest channel.
        if (!c.times.empty()) out.duration = std::max(out.duration, c.times.back());
        out.channels.push_back(std::move(c));
    }
    return true;
}

std::optional<ModelData> convert(const tinygltf::Model& m, const std::string& name, std::string& error) {
    Reader r{m, error};
    ModelData out;
    out.name = name;

    // Nodes, meshes, images, materials, skins and clips keep their places from the file, so an
    // index read from the file is good in ModelData as it stands. Leaving out a bad entry would
    // shift those after it.
    out.nodes.resize(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        ModelNode& o = out.nodes[i];
        o.name = n.name;
        readPose(n, o);
        o.translation = mirrored(o.translation);
        o.rotation = mirrored(o.rotation);
        o.mesh = n.mesh;
        o.skin = n.skin;
        const std::string what = "node " + std::to_string(i);
        // -1 means no mesh and passes. The comma runs fail() for its message, then makes nullopt
        // the returned value.
        if (o.mesh >= static_cast<int>(m.meshes.size())) return r.fail(what + ": mesh " + std::to_string(o.mesh) + " does not exist"), std::nullopt;
        if (o.skin >= static_cast<int>(m.skins.size())) return r.fail(what + ": skin " + std::to_string(o.skin) + " does not exist"), std::nullopt;
        for (int c : n.children) {
            if (c < 0 || c >= static_cast<int>(m.nodes.size()) || c == static_cast<int>(i))
                return r.fail(what + ": child " + std::to_string(c) + " does not exist"), std::nullopt;
            o.children.push_back(c);
        }
    }
    // A second pass, because children may be listed before or after their parent and all have to
    // exist first. It relies on `parent` starting out negative; a child listed twice under one
    // node is caught here as well.
    for (std::size_t i = 0; i < out.nodes.size(); ++i)
        for (int c : out.nodes[i].children) {
            ModelNode& child = out.nodes[static_cast<std::size_t>(c)];
            if (child.parent >= 0) return r.fail("node " + std::to_string(c) + " has two parents"), std::nullopt;
            child.parent = static_cast<int>(i);
        }
    // Every node must reach a root: a cycle has none.
    for (std::size_t i = 0; i < out.nodes.size(); ++i) {
        // In a tree of n nodes a walk upwards ends after at most n steps, and the loop allows n +
        // 1. With three nodes in a chain the lowest gets past the root in three; a walk still on a
        // node after four is going round.
        int steps = 0, p = static_cast<int>(i);
        while (p >= 0 && steps++ <= static_cast<int>(out.nodes.size())) p = out.nodes[static_cast<std::size_t>(p)].parent;
        if (p >= 0) return r.fail("node " + std::to_string(i) + " is in a cycle of parents"), std::nullopt;
        if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }

    out.meshes.resize(m.meshes.size());
    for (std::size_t i = 0; i < m.meshes.size(); ++i) {
        out.meshes[i].name = m.meshes[i].name;
        for (std::size_t p = 0; p < m.meshes[i].primitives.size(); ++p) {
            const tinygltf::Primitive& src = m.meshes[i].primitives[p];
            // A mode of -1 is taken as triangles. Skipped primitives leave no gap, so a
            // primitive's position within its mesh may differ from the file's, whereas mesh
            // positions do not.
            if (src.mode != TINYGLTF_MODE_TRIANGLES && src.mode != -1) continue;  // lines and points are not drawn
            ModelPrimitive prim;
            if (!readPrimitive(r, src, prim, "mesh '" + m.meshes[i].name + "' primitive " + std::to_string(p)))
                return std::nullopt;
            out.meshes[i].primitives.push_back(std::move(prim));
        }
    }

    out.images.resize(m.images.size());
    // One picture that cannot be read fails the model, whether or not a material uses it.
    for (std::size_t i = 0; i < m.images.size(); ++i)
        if (!readImage(r, m.images[i], out.images[i], i)) return std::nullopt;
    out.materials.resize(m.materials.size());
    for (std::size_t i = 0; i < m.materials.size(); ++i) readMaterial(m, m.materials[i], out.materials[i]);

    out.skins.resize(m.skins.size());
    for (std::size_t i = 0; i < m.skins.size(); ++i) {
        const tinygltf::Skin& s = m.skins[i];
        ModelSkin& o = out.skins[i];
        o.name = s.name;
        // The order must be kept: the vertices' joint numbers count along this list, not along the
        // nodes.
        for (int j : s.joints) {
            if (j < 0 || j >= static_cast<int>(m.nodes.size()))
                return r.fail("skin " + std::to_string(i) + ": joint " + std::to_string(j) + " does not exist"), std::nullopt;
            o.joints.push_back(j);
        }
        // Identity is what glTF prescribes for a skin that gives no matrices.
        o.inverseBind.assign(o.joints.size(), identityMatrix());
        if (s.inverseBindMatrices >= 0) {
            std::vector<float> f;
            if (!r.floats(s.inverseBindMatrices, 16, f, "skin " + std::to_string(i) + " inverse bind matrices"))
                return std::nullopt;
            // Surplus matrices are ignored; too few would send the copy below past the end.
            if (f.size() < o.joints.size() * 16)
                return r.fail("skin " + std::to_string(i) + ": fewer inverse bind matrices than joints"), std::nullopt;
            for (std::size_t j = 0; j < o.joints.size(); ++j) {
                Mat4 ibm;
                std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(j * 16), 16, ibm.begin());
                // Mirrored like the node poses, so that in a joint's matrix times its inverse bind
                // the two inner mirrors cancel.
                o.inverseBind[j] = mirrored(ibm);
            }
        }
    }

    out.clips.resize(m.animations.size());
    for (std::size_t i = 0; i < m.animations.size(); ++i)
        if (!readClip(r, m.animations[i], out.clips[i], i)) return std::nullopt;
    return out;
}

std::optional<ModelData> finish(bool ok, const tinygltf::Model& m, const std::string& name, const std::string& err,
                                std::string& error) {
    // Shared end of both loaders. The parser's message may end in line breaks, which are trimmed
    // so that it can sit inside a longer one; an empty message is replaced by a general one.
    if (!ok) {
        error = err.empty() ? "not a glTF file" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return std::nullopt;
    }
    return convert(m, name, error);
}

}  // namespace

std::optional<ModelData> loadGlbFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                           std::string& error) {
    // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = "file too large";
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    bool ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()));
    return finish(ok, model, name, err, error);
}

std::optional<ModelData> loadGltfFile(const std::filesystem::path& file, std::string& error) {
    // The overload with an error code does not throw; a path that cannot be examined is reported
    // like one that is missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    // Only the exact, lower-case extension .gltf selects the text form; other names are read as
    // binary.
    bool ok = file.extension() == ".gltf" ? loader.LoadASCIIFromFile(&model, &err, &warn, file.string())
                                          : loader.LoadBinaryFromFile(&model, &err, &warn, file.string());
    // The model is named after the file without its extension, so car.glb gives "car".
    auto data = finish(ok, model, file.stem().string(), err, error);
    // The messages from finish() do not know the path, so it is put in front here.
    if (!data) error = file.string() + ": " + error;
    return data;
}

}  // namespace hw

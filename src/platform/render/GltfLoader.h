#pragma once
// Reads glTF 2.0 models (.glb, and .gltf with its files beside it) into ModelData.
// This is the one place glTF's right-handed frame (+y up, +z the model's front, -x its
// right) becomes the scene's left-handed one (x right, y up, z forward): x is mirrored
// in positions, normals, node poses, inverse bind matrices and animation values, and
// triangles are rewound so they still face outwards. A file that is missing, truncated
// or inconsistent (an index or accessor outside its buffer, a missing buffer, a node
// cycle) gives nullopt and a clear error; nothing is read out of bounds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ModelData.h"

namespace hw {

std::optional<ModelData> loadGltfFile(const std::filesystem::path& file, std::string& error);
/// A .glb file's bytes (the model is named `name`).
std::optional<ModelData> loadGlbFromMemory(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                           std::string& error);

}  // namespace hw

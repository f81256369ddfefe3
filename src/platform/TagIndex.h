#pragma once
// The scene's objects by tag, each list in scene order (depth-first), so a look-up by
// tag reads a few candidates instead of walking the whole tree. The default tag
// "Untagged" is not indexed. Objects enter when tagged and leave when retagged or
// destroyed; whether one is active is checked when asked.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hw {

class SceneObject;

class TagIndex {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    explicit TagIndex(const std::vector<std::unique_ptr<SceneObject>>& roots) : roots_(roots) {}

    static bool indexed(std::string_view tag) { return tag != kUntagged; }
    void add(SceneObject& object, std::string_view tag);
    void remove(SceneObject& object, std::string_view tag);
    /// The objects with `tag`, in scene order, active or not.
    const std::vector<SceneObject*>& withTag(std::string_view tag) const;

    /// `a` comes before `b` in a depth-first walk of the scene.
    bool precedes(const SceneObject& a, const SceneObject& b) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const std::vector<std::unique_ptr<SceneObject>>& roots_;
    std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> byTag_;
};

}  // namespace hw

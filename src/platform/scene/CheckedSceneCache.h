#pragma once
// Checked scenes kept on disk between runs, so a process that loads a scene checked by
// an earlier run reads the checked description instead of parsing and checking every
// JSON file again (the transport scene places all ten levels and a hundred templates).
//
// A kept scene is used only while it still says what a full check would: it records the
// program it was checked by and every file the check read (size, time, file id), and a
// file changed, added back or gone since makes it stale. The field checks that look at
// other assets (a model, a picture, a clip) are run again on every use, and a value they
// refuse sends the load the full way, so the message is the checker's own. A kept file
// that is cut short or damaged in any way is not used; the full check then writes it anew.
//
// One file per assets folder and scene, written whole under a temporary name and renamed
// into place, so two runs at once never read a half-written file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneDesc.h"

namespace hw {

class CheckedSceneCache {
public:
    /// Kept scenes of `assetsDir` in `folder` (made when first written).
    CheckedSceneCache(std::filesystem::path folder, std::filesystem::path assetsDir);

    /// The description of scene `name` as a full check would give it, or null when none
    /// is kept, it is stale or damaged, or a field check refuses one of its values.
    std::shared_ptr<const SceneDesc> load(const std::string& name) const;
    /// Keeps the checked `desc` of scene `name`, checked from `inputs` (paths relative to
    /// the assets folder). Nothing is kept when the folder cannot be written.
    void store(const std::string& name, const SceneDesc& desc, const std::vector<std::string>& inputs) const;

    /// The file scene `name` is kept in.
    std::filesystem::path fileFor(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path assetsDir_;
};

}  // namespace hw

/*
 * Registers the component's scene fields and lets a bad model name be reported as text before
 * anything is drawn.
 */
#include "platform/render/ModelRenderer.h"

#include "platform/Registry.h"
#include "platform/scene/JsonText.h"

namespace hw {

HW_REGISTER(ModelRenderer, "ModelRenderer") {
    c.field("model", &ModelRenderer::model)
        .check([](const Value& v, const std::filesystem::path& assetsDir) -> std::string {
            const auto* name = std::get_if<std::string>(&v);
            if (!name) return {};
            if (!isPlainAssetName(*name)) return "expected a model name (a file of models/ without .glb), found \"" + *name + "\"";
            // Taking an error code keeps the lookup from throwing, so a path that cannot be read
            // ends in the same message as a missing file.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(assetsDir / "models" / (*name + ".glb"), ec))
                return "unknown model \"" + *name + "\" (no models/" + *name + ".glb)";
            return {};
        })
        .field("node", &ModelRenderer::node)
        .field("color", &ModelRenderer::tint);
}

}  // namespace hw

/*
 * Registers Image's fields and reports bad asset names. An unknown icon is logged on awake, while
 * a texture name goes through the field's check, which returns an empty string for a good value
 * and the complaint otherwise.
 */
#include "platform/ui/Image.h"

#include <filesystem>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/scene/JsonText.h"
#include "platform/ui/IconNames.h"

namespace hw {

void Image::awake() {
    if (!icon.empty() && !isIconName(icon))
        runtime().log().line("Image on " + object().path() + ": unknown icon '" + icon + "'; nothing drawn");
}

HW_REGISTER(Image, "Image") {
    c.field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("texture", &Image::texture)
        .check([](const Value& v, const std::filesystem::path& assetsDir) -> std::string {
            const auto* name = std::get_if<std::string>(&v);
            // No texture is a valid choice, so an empty name passes.
            if (!name || name->empty()) return {};
            // Tested before the name is joined to the assets path below.
            if (!isPlainAssetName(*name)) return "expected a file name under images/, found \"" + *name + "\"";
            // With an error_code a failed lookup does not throw; it reads as a missing picture.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(assetsDir / "images" / *name, ec))
                return "no picture images/" + *name;
            return {};
        })
        .field("raycastTarget", &Image::raycastTarget)
        .field("shape", &Image::shape)
        .field("rotation", &Image::rotation)
        .field("icon", &Image::icon)
        .field("cornerRadius", &Image::cornerRadius);
}

}  // namespace hw

#include "platform/ui/Image.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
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
        .field("raycastTarget", &Image::raycastTarget)
        .field("shape", &Image::shape)
        .field("rotation", &Image::rotation)
        .field("icon", &Image::icon)
        .field("cornerRadius", &Image::cornerRadius);
}

}  // namespace hw

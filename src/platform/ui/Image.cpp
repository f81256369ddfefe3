#include "platform/ui/Image.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(Image, "Image") {
    c.field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("texture", &Image::texture)
        .field("raycastTarget", &Image::raycastTarget)
        .field("shape", &Image::shape)
        .field("rotation", &Image::rotation);
}

}  // namespace hw

/*
 * Registers the rectangle component and its seven fields by name; it does no layout itself, so
 * defaults come from the class.
 */
#include "platform/ui/UiRect.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(UiRect, "UiRect") {
    c.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("offset", &UiRect::offset)
        .field("size", &UiRect::size)
        .field("alpha", &UiRect::alpha)
        .field("blocksPointer", &UiRect::blocksPointer);
}

}  // namespace hw

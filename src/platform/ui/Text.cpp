/*
 * Registers Text's fields for scene files; the alignment arithmetic is in the header.
 */
#include "platform/ui/Text.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(Text, "Text") {
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
}

}  // namespace hw

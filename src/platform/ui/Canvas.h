#pragma once
// Marks a UI root drawn over the world. Its rectangle is always the whole canvas (the
// 1280x720 reference canvas fitted to the window's shape, see UiLayout.h; a UiRect on the
// same object adds only its alpha and blocksPointer).
// The UI objects below it are laid out, drawn and hit-tested as one tree; canvases draw
// in ascending sortOrder (equal orders in scene order), later ones on top. A canvas
// inside another canvas is an ordinary UI object of the outer one: its sortOrder is not
// used. A disabled Canvas component hides its whole tree and takes no presses.
#include "platform/Component.h"

namespace hw {

class Canvas : public Component {
public:
    int sortOrder = 0;
};

}  // namespace hw

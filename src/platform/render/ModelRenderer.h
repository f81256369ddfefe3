#pragma once
// Draws a model of assets/models at its object's world pose and scale. "model" is the
// file's name without .glb; "node" picks one node of it: that node's subtree is drawn
// with the node's origin at the object's origin (its orientation and scale as in the
// model), so one vehicle file gives the body to the body object and each wheel to its
// wheel object, which the game already spins and steers. Empty "node" draws the whole
// model. "color" tints the model's paint (materials named "Paint..."; every material
// of a model without paint), white: as modelled. Enabled flag = the
// component's; objects that are inactive are not drawn. The model is read when first
// drawn, never by a run that does not draw.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class ModelRenderer : public Component {
public:
    std::string model;
    std::string node;
    Color tint{1, 1, 1, 1};  ///< field "color"
};

}  // namespace hw

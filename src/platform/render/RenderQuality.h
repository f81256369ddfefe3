#pragma once
// The graphics quality choice as plain data: which renderer features a frame uses.
// Stored by the settings under "graphicsQuality" (0 low, 1 medium, 2 high). Low is
// what a software renderer affords (coarser round meshes, bilinear textures); medium
// filters textures finely and keeps round meshes smooth further out; high adds the
// sun's shadow map and 4x multisampling.
namespace hw {

class Preferences;

struct RenderQuality {
    int level = 1;             ///< 0 low, 1 medium, 2 high
    int msaaSamples = 0;       ///< 0: no multisampling
    bool shadowMap = false;    ///< directional sun shadows (contact shadows draw on every level)
    int shadowMapSize = 1536;
    float lodScale = 1;        ///< multiplies the screen size a round mesh needs for more segments
    bool anisotropic = false;  ///< anisotropic texture filtering where the driver has it
};

/// The features of level 0, 1 or 2; anything else is clamped into that range.
RenderQuality renderQuality(int level);

/// The stored choice (the settings' "graphicsQuality"); a store without the key gets the
/// settings' default, medium.
RenderQuality storedRenderQuality(const Preferences& prefs);

}  // namespace hw

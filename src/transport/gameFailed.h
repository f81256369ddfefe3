#pragma once
// Failure of a transport level, on each player vehicle of "GamePlay": a collision with a
// body tagged "traffic" (once), or the fourth entry into volumes tagged "mine", shows the
// failure dialog with its advertisements and freezes the game until a dialog button is
// used.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class gameFailed : public Behaviour {
public:
    // --- scene fields, in declaration order ---------------------------------------------
    SceneObject* diaFailed = nullptr;  ///< failure dialog, shown then scaled in
    SceneObject* Adloading = nullptr;  ///< ad-loading overlay for the dialog's first second
    /// "mine" volumes entered since the scene started or the last mine failure.
    int bumb = 0;
    /// A traffic collision has failed the level; never reset within the scene.
    bool faildedonce = false;

    /// Mine entries that fail the level.
    static constexpr int kMinesToFail = 4;

    // --- entry points -------------------------------------------------------------------
    void start() override;
    /// Tab dismisses the ad-loading overlay.
    void update() override;
    void onCollisionEnter(SceneObject& other) override;
    void onTriggerEnter(SceneObject& other) override;

    // --- timed sequences ------------------------------------------------------------------
    /// The failure dialog: interstitial, silence, dialog in, a second of overlay, freeze.
    Sequence Ads();

private:
    /// The vehicle is no longer "Player" and the failure dialog comes.
    void fail();
};

}  // namespace hw

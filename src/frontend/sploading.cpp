/*
 * Holds the start back until consent is stored, then runs the loading sequence into the main menu.
 * start takes this path at once when the permission value is already 1; otherwise it returns
 * early, and acceptpermission stores the 1, closes the panel and starts the same sequence.
 */
#include "frontend/sploading.h"

#include "frontend/OutboundLinks.h"
#include "frontend/SceneNames.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/anim/Animator.h"
#include "state/PrefKeys.h"

namespace hw::frontend {

void sploading::start() {
    Runtime& rt = runtime();
    // The 6 s wait in loading counts game time, so a time scale of 0 would never let it end.
    rt.setTimeScale(1);
    // A stored 0 (sound off) is overwritten too: every launch starts with sound on.
    if (rt.prefs().getInt(keys::Sound) == 0) rt.prefs().setInt(keys::Sound, 1);
    // Without consent the panel stays up and nothing else happens until it is accepted.
    if (rt.prefs().getInt(keys::permission) != 1) return;
    permissionpannel->setActive(false);
    startSequence("loading", loading());
    rt.ads().showInterstitial();
    rt.ads().showBanner(AdCorner::BottomLeft);
    rt.ads().showRectBanner(AdCorner::BottomLeft);
}

void sploading::acceptpermission() {
    Runtime& rt = runtime();
    rt.prefs().setInt(keys::permission, 1);
    permissionpannel->setActive(false);
    startSequence("loading", loading());
    rt.ads().showBanner(AdCorner::TopLeft);
    rt.ads().showRectBanner(AdCorner::BottomLeft);
}

void sploading::viewpermissions() { runtime().os().openUrl(privacyPageUrl(runtime().settings())); }

Sequence sploading::loading() {
    // A bar without an Animator costs only the animation; the log gets a line and the main menu
    // still opens.
    if (auto* fill = fillbar->get<Animator>())
        fill->setEnabled(true);
    else
        runtime().log().line("sploading: " + fillbar->path() + " has no Animator to fill the bar");
    co_await wait(6.0f);
    runtime().loadScene(scenes::Mainmenu);
}

HW_REGISTER(sploading, "sploading") {
    c.field("permissionpannel", &sploading::permissionpannel)
        .field("fillbar", &sploading::fillbar)
        .op("acceptpermission", &sploading::acceptpermission)
        .op("viewpermissions", &sploading::viewpermissions);
}

}  // namespace hw::frontend

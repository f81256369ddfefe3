/*
 * Builds a runtime from fixed test settings, puts scenes parsed from JSON into it, steps its
 * frames and reads back what it recorded. Objects are found by path in the current scene, and a
 * press goes through that same lookup. mark() remembers the lengths of the request, URL and log
 * lists, and the three readers return copies of what was added later; before the first mark they
 * return everything.
 */
#include "frontend/FrontendWorld.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneDesc.h"
#include "platform/ui/Button.h"
#include "state/SharedState.h"

namespace fetest {

FrontendWorld::FrontendWorld() : FrontendWorld(HAULWAY_TEST_FIXTURES "/frontend/assets") {}

FrontendWorld::FrontendWorld(const std::string& assetsDir) {
    // Statics outlive a single world, so values left by an earlier test would otherwise show up in
    // this one.
    hw::state::resetStatics();
    hw::RuntimeServices s;
    s.echoLog = false;
    s.scenes = std::make_unique<hw::SceneLibrary>(assetsDir);
    s.settings.set("storeAddress", "https://store.test");
    s.settings.set("packageId", "com.test.haulway");
    s.settings.set("privacyPage", "https://example.test/privacy");
    s.settings.set("promotedA", "com.test.mini");
    s.settings.set("promotedB", "com.test.truck");
    s.settings.set("promotedC", "com.test.car");
    s.settings.set("adNetworkShortName", "Net");
    rt_ = std::make_unique<hw::Runtime>(std::move(s));
}

void FrontendWorld::scene(const std::string& json) {
    std::string error;
    auto desc = rt_->scenes().parseSceneText(json, "test.json", error);
    // A failed ASSERT returns from this function only: the calling test carries on with the scene
    // it had before.
    ASSERT_NE(desc, nullptr) << error;
    rt_->setScene(*desc);
}

void FrontendWorld::advance(float seconds, float frame) {
    // The half-frame margin absorbs float rounding in t. For 0.03 s at 0.01 s the limit is 0.025,
    // so frames run at t = 0, 0.01 and 0.02: three, not four.
    for (float t = 0; t < seconds - frame * 0.5f; t += frame) rt_->step(frame);
}

void FrontendWorld::press(const std::string& path) {
    auto* button = object(path).get<hw::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->press();
}

hw::SceneObject& FrontendWorld::object(const std::string& path) {
    hw::SceneObject* o = rt_->scene().findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    // A reference cannot be null, so a missing object has to end the test here by throwing.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

void FrontendWorld::mark() {
    adsMark_ = rt_->ads().requests().size();
    urlsMark_ = rt_->os().openedUrls().size();
    logMark_ = rt_->log().lines().size();
}

namespace {
std::vector<std::string> from(const std::vector<std::string>& all, std::size_t mark) {
    // Clamping the mark keeps the start inside the list, giving an empty result if the list is
    // shorter than the mark.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
}
}  // namespace

std::vector<std::string> FrontendWorld::ads() const { return from(rt_->ads().requests(), adsMark_); }
std::vector<std::string> FrontendWorld::urls() const { return from(rt_->os().openedUrls(), urlsMark_); }
std::vector<std::string> FrontendWorld::log() const { return from(rt_->log().lines(), logMark_); }

}  // namespace fetest

/*
 * Runs the settings pages: each button operation copies the player's settings, edits the copy and
 * passes it to apply(), which hands it to the runtime and rewrites the labels from what the
 * runtime then holds. Rebinding a key spans several frames: rebind() notes the slot and starts a
 * capture, update() waits for the key, and finishRebind() stores it. In between, rebinding_ holds
 * the waiting slot; it is -1 when none waits.
 */
#include "settings/SettingsPages.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "settings/ControlTypeSetting.h"

namespace hw::settings {

namespace {

constexpr int kVolumeStep = 10;
constexpr int kSensitivityStep = 10;
const char* const kQualities[] = {"Low", "Medium", "High"};
// The vehicles' ChangeCam views: the chase camera, then its three others.
const char* const kCameraNames[] = {"Chase", "High", "Bonnet", "Kerb side"};
// A camera view added without a name here stops the build, where refresh() would otherwise index
// past the names.
static_assert(std::size(kCameraNames) == kCameraViews);

// "Value/Label" below `row`.
SceneObject* below(SceneObject* row, std::string_view path) {
    SceneObject* o = row;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        // Takes one segment per pass: for "Value/Label" it finds the child Value, then Label under
        // it. A null child ends the loop and is what the caller gets.
        o = o->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return o;
}

void setLabel(SceneObject* row, const char* path, const std::string& text) {
    // An unset row, or one without that child or Text, is skipped, so a layout may leave rows out.
    SceneObject* o = row ? below(row, path) : nullptr;
    if (Text* t = o ? o->get<Text>() : nullptr) t->text = text;
}

std::string onOff(bool on) { return on ? "On" : "Off"; }
std::string percent(int v) { return std::to_string(v) + " %"; }

// Refers into `s`, so the caller's change lands in its own copy of the settings. Any group other
// than 1 or 2 means the master volume.
int& volumeOf(PlayerSettings& s, int group) {
    return group == 1 ? s.musicVolume : group == 2 ? s.effectsVolume : s.masterVolume;
}

const char* slotPath(std::size_t slot) { return slot == 0 ? "Key1/Label" : slot == 1 ? "Key2/Label" : "Pad/Label"; }

}  // namespace

void SettingsPages::start() {
    showPage(page_);
    refresh();
}

void SettingsPages::update() {
    // The slot must be waiting and the capture finished. Key::Count stands for no key and leaves
    // the slot waiting.
    if (rebinding_ >= 0 && !runtime().capturingKey()) {
        const Key k = runtime().takeCapturedKey();
        if (k != Key::Count) finishRebind(k);
    }
    refresh();
}

void SettingsPages::apply(const PlayerSettings& settings) {
    // The old values are copied first: once applySettings() has run the runtime holds the new
    // ones, and the comparison below needs both.
    const PlayerSettings before = runtime().playerSettings();
    runtime().applySettings(settings);
    // Passed on only when it differs, so changing a volume does not undo a control type switched
    // during a level.
    if (settings.onScreenControls != before.onScreenControls) applyOnScreenControls(runtime(), settings.onScreenControls);
    refresh();
}

void SettingsPages::showPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since clamp needs a bound
    // no lower than its minimum.
    page_ = std::clamp(page, 0, std::max(0, static_cast<int>(pages.size()) - 1));
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->setActive(static_cast<int>(i) == page_);
    // The chosen page's tab stands out.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (Image* img = tabs[i] ? tabs[i]->get<Image>() : nullptr)
            img->color = static_cast<int>(i) == page_ ? Color{0.98f, 0.68f, 0.12f, 1} : Color{0.6f, 0.64f, 0.72f, 1};
    // Left running, the capture would bind the next key pressed on the new page to the slot still
    // waiting.
    if (rebinding_ >= 0) {
        runtime().cancelKeyCapture();
        rebinding_ = -1;
    }
}

void SettingsPages::toggleFullscreen() {
    PlayerSettings s = runtime().playerSettings();
    s.fullscreen = !s.fullscreen;
    apply(s);
}

void SettingsPages::nextWindowSize() {
    PlayerSettings s = runtime().playerSettings();
    // The next listed size above the current one, round to the smallest.
    const WindowSize* next = std::begin(kWindowSizes);
    // Sizes compare by pixel count and the first larger entry is taken, so kWindowSizes has to run
    // from small to large. A current size of 0 x 0 gives the first entry, and so does the largest
    // size, for which the loop finds nothing.
    for (const WindowSize& w : kWindowSizes)
        if (w.width * w.height > s.window.width * s.window.height) {
            next = &w;
            break;
        }
    s.window = *next;
    s.fullscreen = false;  // a size is for the window
    apply(s);
}

void SettingsPages::toggleVsync() {
    PlayerSettings s = runtime().playerSettings();
    s.vsync = !s.vsync;
    apply(s);
}

void SettingsPages::nextQuality() {
    PlayerSettings s = runtime().playerSettings();
    // Cycles 0, 1, 2 and back to 0, the indices of kQualities.
    s.graphicsQuality = (s.graphicsQuality + 1) % 3;
    apply(s);
}

void SettingsPages::volumeUp(int group) {
    PlayerSettings s = runtime().playerSettings();
    int& v = volumeOf(s, group);
    // Capped rather than refused: 95 goes to 100, not 105.
    v = std::min(100, v + kVolumeStep);
    apply(s);
}

void SettingsPages::volumeDown(int group) {
    PlayerSettings s = runtime().playerSettings();
    int& v = volumeOf(s, group);
    v = std::max(0, v - kVolumeStep);
    apply(s);
}

void SettingsPages::rebind(int slot) {
    // Slots of all actions share one numbering, action * kBindingSlots + slot: with three slots
    // per action, 7 is slot 1 of action 2. Numbers outside it are ignored, as they would give an
    // action that does not exist.
    if (slot < 0 || slot >= static_cast<int>(kActionCount * kBindingSlots)) return;
    rebinding_ = slot;
    runtime().captureNextKey();
    const auto action = static_cast<Action>(slot / static_cast<int>(kBindingSlots));
    const bool pad = static_cast<std::size_t>(slot) % kBindingSlots == kPadSlot;
    if (status)
        status->text = std::string(pad ? "Press a controller button for " : "Press a key for ") +
                       std::string(actionLabel(action)) + " (Escape cancels, Backspace clears)";
}

void SettingsPages::finishRebind(Key key) {
    const auto action = static_cast<Action>(rebinding_ / static_cast<int>(kBindingSlots));
    const std::size_t slot = static_cast<std::size_t>(rebinding_) % kBindingSlots;
    // Cleared before apply(), whose refresh() would otherwise still show this slot as waiting.
    rebinding_ = -1;
    PlayerSettings s = runtime().playerSettings();
    std::string said;
    if (key == Key::Escape) {
        said = "Nothing changed";
    } else if (key == Key::Backspace) {
        s.bindings.unbind(action, slot);
        said = std::string(actionLabel(action)) + ": cleared";
    } else if (!s.bindings.bind(action, slot, key)) {
        // bind() returning false is reported as the wrong kind of key for the slot; the message
        // depends on whether it is the controller slot.
        said = slot == kPadSlot ? "That slot takes a controller button" : "That slot takes a keyboard key";
    } else {
        said = std::string(actionLabel(action)) + ": " + std::string(keyLabel(key));
        // A shared key is reported, not taken away: it stays bound to the other actions as well.
        for (Action other : s.bindings.conflicts(action, key))
            said += " (also " + std::string(actionLabel(other)) + ")";
    }
    // Runs after Escape too, with the settings unchanged, and its refresh() puts the old key's
    // label back in place of the dots.
    apply(s);
    if (status) status->text = said;
}

void SettingsPages::nextCameraView() {
    PlayerSettings s = runtime().playerSettings();
    s.cameraView = (s.cameraView + 1) % kCameraViews;
    apply(s);
}

void SettingsPages::sensitivityUp() {
    PlayerSettings s = runtime().playerSettings();
    // With the lower bound in sensitivityDown(), this keeps the factor on the player's steering
    // between 0.5 and 1.5.
    s.steeringSensitivity = std::min(150, s.steeringSensitivity + kSensitivityStep);
    apply(s);
}

void SettingsPages::sensitivityDown() {
    PlayerSettings s = runtime().playerSettings();
    s.steeringSensitivity = std::max(50, s.steeringSensitivity - kSensitivityStep);
    apply(s);
}

void SettingsPages::nextControlType() {
    PlayerSettings s = runtime().playerSettings();
    // Switches between 0 and 2 only; any other stored value goes to 0.
    s.onScreenControls = s.onScreenControls == 0 ? 2 : 0;
    apply(s);
}

void SettingsPages::resetDefaults() {
    // A newly made PlayerSettings holds the defaults, key bindings included. Going through apply()
    // also passes on the control type if the reset changes it.
    PlayerSettings s;
    // The window keeps its place on this desktop; everything else goes back.
    s.window = runtime().playerSettings().window;
    apply(s);
    if (status) status->text = "Settings back to their defaults";
}

// Called every frame by update() as well as after each change, so settings altered elsewhere show
// up here too.
void SettingsPages::refresh() {
    const PlayerSettings& s = runtime().playerSettings();
    setLabel(fullscreenRow, "Value/Label", s.fullscreen ? "Full screen" : "Window");
    setLabel(windowRow, "Value/Label",
             s.window.width > 0 ? std::to_string(s.window.width) + " x " + std::to_string(s.window.height) : "Automatic");
    setLabel(vsyncRow, "Value/Label", onOff(s.vsync));
    // The clamp keeps a stored value outside 0 .. 2 from indexing past the names; the camera row
    // does the same.
    setLabel(qualityRow, "Value/Label", kQualities[std::clamp(s.graphicsQuality, 0, 2)]);
    setLabel(masterRow, "Value/Label", percent(s.masterVolume));
    setLabel(musicRow, "Value/Label", percent(s.musicVolume));
    setLabel(effectsRow, "Value/Label", percent(s.effectsVolume));
    setLabel(cameraRow, "Value/Label", kCameraNames[std::clamp(s.cameraView, 0, kCameraViews - 1)]);
    setLabel(sensitivityRow, "Value/Label", percent(s.steeringSensitivity));
    setLabel(controlTypeRow, "Value/Label", s.onScreenControls == 2 ? "Steering wheel" : "Left / right buttons");
    std::string clash;
    // Rows match actions by position, so bindingRows must follow the order of Action. The loop
    // stops at the shorter of the two.
    for (std::size_t a = 0; a < bindingRows.size() && a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        for (std::size_t slot = 0; slot < kBindingSlots; ++slot) {
            // Same numbering as in rebind(); at -1 no slot matches and each shows its key, or a
            // dash when unbound.
            const bool waiting = rebinding_ == static_cast<int>(a * kBindingSlots + slot);
            const auto& k = s.bindings.slot(action, slot);
            setLabel(bindingRows[a], slotPath(slot), waiting ? "..." : k ? std::string(keyLabel(*k)) : "-");
        }
        // Collects the other actions that share a key with this row, as in "also A, B". It is
        // written even when empty, which clears a note once the clash is gone.
        std::string rowClash;
        for (std::size_t slot = 0; slot < kBindingSlots; ++slot)
            if (const auto& k = s.bindings.slot(action, slot))
                for (Action other : s.bindings.conflicts(action, *k))
                    rowClash += (rowClash.empty() ? "also " : ", ") + std::string(actionLabel(other));
        setLabel(bindingRows[a], "Conflict", rowClash);
        // One summary serves all rows, so the first clash found sets it and later ones leave it.
        if (!rowClash.empty() && clash.empty()) clash = "Some keys do two things: see the red notes";
    }
    if (conflicts) conflicts->text = clash;
}

// The registered strings are separate from the C++ names: renaming a method leaves the name it is
// registered under as it was.
HW_REGISTER(SettingsPages, "SettingsPages") {
    c.field("pages", &SettingsPages::pages)
        .field("tabs", &SettingsPages::tabs)
        .field("fullscreenRow", &SettingsPages::fullscreenRow)
        .field("windowRow", &SettingsPages::windowRow)
        .field("vsyncRow", &SettingsPages::vsyncRow)
        .field("qualityRow", &SettingsPages::qualityRow)
        .field("masterRow", &SettingsPages::masterRow)
        .field("musicRow", &SettingsPages::musicRow)
        .field("effectsRow", &SettingsPages::effectsRow)
        .field("cameraRow", &SettingsPages::cameraRow)
        .field("sensitivityRow", &SettingsPages::sensitivityRow)
        .field("controlTypeRow", &SettingsPages::controlTypeRow)
        .field("bindingRows", &SettingsPages::bindingRows)
        .field("status", &SettingsPages::status)
        .field("conflicts", &SettingsPages::conflicts)
        .op("showPage", &SettingsPages::showPage)
        .op("toggleFullscreen", &SettingsPages::toggleFullscreen)
        .op("nextWindowSize", &SettingsPages::nextWindowSize)
        .op("toggleVsync", &SettingsPages::toggleVsync)
        .op("nextQuality", &SettingsPages::nextQuality)
        .op("volumeUp", &SettingsPages::volumeUp)
        .op("volumeDown", &SettingsPages::volumeDown)
        .op("rebind", &SettingsPages::rebind)
        .op("nextCameraView", &SettingsPages::nextCameraView)
        .op("sensitivityUp", &SettingsPages::sensitivityUp)
        .op("sensitivityDown", &SettingsPages::sensitivityDown)
        .op("nextControlType", &SettingsPages::nextControlType)
        .op("resetDefaults", &SettingsPages::resetDefaults);
}

}  // namespace hw::settings

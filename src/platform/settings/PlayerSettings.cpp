/*
 * Moves the player's settings between the preferences store and a PlayerSettings value, and picks
 * the size of the first window. Both directions pass through clamped(), so values out of range are
 * neither handed to the game nor written back. Loading falls back to the struct's defaults for
 * each absent entry, while saving touches only entries whose stored value differs. Bindings are
 * stored one entry per slot, under a key built the same way for reading and writing.
 */
#include "platform/settings/PlayerSettings.h"

#include <algorithm>
#include <string>

#include "platform/prefs/Preferences.h"

namespace hw {

namespace {

// Asking has() first keeps a stored 0, such as a muted volume, apart from an entry that was never
// written.
int readInt(const Preferences& prefs, std::string_view key, int fallback) {
    return prefs.has(key) ? prefs.getInt(key) : fallback;
}

void writeInt(Preferences& prefs, std::string_view key, int value) {
    if (!prefs.has(key) || prefs.getInt(key) != value) prefs.setInt(key, value);
}

// Slot 2 of the handbrake gives the prefix followed by "Handbrake.2". Changing a stored action
// name or the slot order would orphan or misassign saved bindings.
std::string bindingKey(Action a, std::size_t slot) {
    return std::string(settingkeys::BindingPrefix) + std::string(actionName(a)) + "." + std::to_string(slot);
}

}  // namespace

PlayerSettings clamped(PlayerSettings s) {
    s.graphicsQuality = std::clamp(s.graphicsQuality, 0, 2);
    s.masterVolume = std::clamp(s.masterVolume, 0, 100);
    s.musicVolume = std::clamp(s.musicVolume, 0, 100);
    s.effectsVolume = std::clamp(s.effectsVolume, 0, 100);
    s.steeringSensitivity = std::clamp(s.steeringSensitivity, 50, 150);
    // Only 0 and 2 are kept; a clamp to 0..2 would let 1 through.
    if (s.onScreenControls != 0 && s.onScreenControls != 2) s.onScreenControls = 0;
    s.cameraView = std::clamp(s.cameraView, 0, kCameraViews - 1);
    // A window smaller than this cannot show a dialog; nonsense sizes mean "not chosen".
    if (s.window.width < 640 || s.window.height < 360 || s.window.width > 16384 || s.window.height > 16384)
        s.window = {};
    return s;
}

PlayerSettings loadSettings(const Preferences& prefs) {
    using namespace settingkeys;
    PlayerSettings d;
    PlayerSettings s;
    s.fullscreen = readInt(prefs, Fullscreen, d.fullscreen) != 0;
    // An absent size reads as 0 by 0, which clamped() then resets as not chosen.
    s.window = {readInt(prefs, WindowWidth, 0), readInt(prefs, WindowHeight, 0)};
    s.vsync = readInt(prefs, Vsync, d.vsync) != 0;
    s.graphicsQuality = readInt(prefs, GraphicsQuality, d.graphicsQuality);
    s.masterVolume = readInt(prefs, MasterVolume, d.masterVolume);
    s.musicVolume = readInt(prefs, MusicVolume, d.musicVolume);
    s.effectsVolume = readInt(prefs, EffectsVolume, d.effectsVolume);
    s.steeringSensitivity = readInt(prefs, SteeringSensitivity, d.steeringSensitivity);
    s.onScreenControls = readInt(prefs, OnScreenControls, d.onScreenControls);
    s.cameraView = readInt(prefs, CameraView, d.cameraView);
    for (std::size_t a = 0; a < kActionCount; ++a)
        for (std::size_t slot = 0; slot < kBindingSlots; ++slot) {
            const std::string key = bindingKey(static_cast<Action>(a), slot);
            if (!prefs.has(key)) continue;  // the default stays
            const std::string text = prefs.getString(key);
            auto& target = s.bindings.slots[a][slot];
            // The slot still holds its default here; without the reset, a key the player had
            // removed could return on the next load.
            target.reset();
            // An unknown name (a store from a newer build) or a key in the wrong kind of
            // slot leaves the slot unbound rather than guessing.
            if (auto k = keyFromName(text); k && ((slot == kPadSlot) == isPadKey(*k))) target = *k;
        }
    return clamped(s);
}

void saveSettings(Preferences& prefs, const PlayerSettings& settings) {
    using namespace settingkeys;
    const PlayerSettings s = clamped(settings);
    writeInt(prefs, Fullscreen, s.fullscreen ? 1 : 0);
    // With no chosen size nothing is written, so a size stored earlier survives.
    if (s.window.width > 0) {
        writeInt(prefs, WindowWidth, s.window.width);
        writeInt(prefs, WindowHeight, s.window.height);
    }
    writeInt(prefs, Vsync, s.vsync ? 1 : 0);
    writeInt(prefs, GraphicsQuality, s.graphicsQuality);
    writeInt(prefs, MasterVolume, s.masterVolume);
    writeInt(prefs, MusicVolume, s.musicVolume);
    writeInt(prefs, EffectsVolume, s.effectsVolume);
    writeInt(prefs, SteeringSensitivity, s.steeringSensitivity);
    writeInt(prefs, OnScreenControls, s.onScreenControls);
    writeInt(prefs, CameraView, s.cameraView);
    for (std::size_t a = 0; a < kActionCount; ++a)
        for (std::size_t slot = 0; slot < kBindingSlots; ++slot) {
            const std::string key = bindingKey(static_cast<Action>(a), slot);
            const std::string text = bindingKeyText(s.bindings.slots[a][slot]);
            // An unbound slot is stored too, as empty text, because a missing entry would load as
            // the default.
            if (!prefs.has(key) || prefs.getString(key) != text) prefs.setString(key, text);
        }
}

WindowSize firstWindowSize(const WindowSize& last, int desktopWidth, int desktopHeight) {
    // With the desktop size unknown the last size cannot be checked against it, so it is taken as
    // it is, or 1280 by 720 if there is none.
    if (desktopWidth <= 0 || desktopHeight <= 0) return last.width > 0 ? last : WindowSize{1280, 720};
    if (last.width > 0 && last.height > 0 && last.width <= desktopWidth && last.height <= desktopHeight) return last;
    // Four fifths of the desktop, multiplied before dividing to limit rounding: 1920 by 1080 gives
    // 1536 by 864. The lower bounds match the smallest size clamped() accepts.
    return {std::max(640, desktopWidth * 4 / 5), std::max(360, desktopHeight * 4 / 5)};
}

}  // namespace hw

#pragma once
// The player's settings: display, audio, controls and camera, kept in the preferences
// store under keys of their own (the game's progress keys are untouched). Plain data
// with plain functions to read, write and check it; the runtime holds the current values
// and applies them (Runtime::applySettings), the settings pages edit a copy.
#include <string_view>

#include "platform/settings/Bindings.h"

namespace hw {

class Preferences;

struct WindowSize {
    int width = 0, height = 0;  ///< 0 x 0: not chosen yet (the first run)
    bool operator==(const WindowSize&) const = default;
};

struct PlayerSettings {
    // Display.
    bool fullscreen = false;
    WindowSize window;        ///< the window's size when not full screen, window units
    bool vsync = true;
    int graphicsQuality = 2;  ///< 0 low, 1 medium, 2 high
    // Audio, 0..100 each, on top of the "Sound" switch (which still mutes everything).
    int masterVolume = 100;
    int musicVolume = 100;
    int effectsVolume = 100;
    // Controls.
    Bindings bindings = Bindings::defaults();
    int steeringSensitivity = 100;  ///< percent of the normal steering rate, 50..150
    int onScreenControls = 0;       ///< the mobile control type: 0 buttons, 2 steering wheel
    // Camera.
    int cameraView = 0;  ///< the driving camera view the levels start in

    bool operator==(const PlayerSettings&) const = default;
};

namespace settingkeys {
inline constexpr std::string_view Fullscreen = "fullscreen";
inline constexpr std::string_view WindowWidth = "windowWidth";
inline constexpr std::string_view WindowHeight = "windowHeight";
inline constexpr std::string_view Vsync = "vsync";
inline constexpr std::string_view GraphicsQuality = "graphicsQuality";
inline constexpr std::string_view MasterVolume = "masterVolume";
inline constexpr std::string_view MusicVolume = "musicVolume";
inline constexpr std::string_view EffectsVolume = "effectsVolume";
inline constexpr std::string_view SteeringSensitivity = "steeringSensitivity";
inline constexpr std::string_view OnScreenControls = "onScreenControls";
inline constexpr std::string_view CameraView = "cameraView";
/// Bindings are strings under "bind.<Action>.<slot>" (slot 0, 1 keyboard, 2 controller).
inline constexpr std::string_view BindingPrefix = "bind.";
}  // namespace settingkeys

/// The sizes the display page offers, smallest first.
inline constexpr WindowSize kWindowSizes[] = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
/// How many camera views the camera page offers.
inline constexpr int kCameraViews = 4;  // a ChangeCam's main view and its three others

/// Values outside their ranges brought back in (a hand-edited or old store).
PlayerSettings clamped(PlayerSettings s);
/// Reads every setting; a key never written reads as its default.
PlayerSettings loadSettings(const Preferences& prefs);
/// Writes the settings that differ from what the store holds.
void saveSettings(Preferences& prefs, const PlayerSettings& settings);

/// The first window of a run: the last size when there is one and it fits the desktop,
/// else 80 % of the desktop keeping the reference shape where it fits.
WindowSize firstWindowSize(const WindowSize& last, int desktopWidth, int desktopHeight);

}  // namespace hw

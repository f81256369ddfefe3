#pragma once
// The runtime owns the loaded scene and the engine's facilities and runs the frame:
//
//  1. input (keys, focus and pause events)
//  2. physics steps of 0.02 s of game time while game time has accumulated: every
//     physics-step entry, the physics world's step, then its contact events (a component
//     that has not started yet starts first: start always comes before any other entry)
//  3. start entries not yet run, then every per-frame entry, in scene order
//  4. sequences whose wait has elapsed, then due delayed calls
//  5. after-update entries
//  6. tweens and advertising timers advance (real time)
//  7. audio sync and render
//  8. destruction of what was marked this frame
//  9. a requested scene change: the old scene, its sequences, delayed calls and tweens
//     go; static fields, preferences, time scale and master volume stay
// 10. frame-end hooks (drivers from outside the scene: the autopilot)
//
// Game time = real time x time scale. Nothing reads a wall clock: step(dt) is the clock.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/ads/Ads.h"
#include "platform/os/Os.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SaveNotice.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/MenuFocus.h"
#include "platform/ui/UiLayout.h"

namespace hw {

class ModelLibrary;
class Tweens;
struct SceneDesc;

/// A background scene load. Progress rises to exactly 0.9 and stays there while
/// activation is held; activation (at the end of a frame) takes it to 1.
class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The file could not be read or checked; the load will never complete.
    bool failed() const { return failed_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }

private:
    friend class Runtime;
    std::string name_;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool failed_ = false;
    int framesSinceStart_ = 0;
    struct Work;
    std::shared_ptr<Work> work_;
};

/// The facilities a runtime is built with. Missing ones get headless defaults.
struct RuntimeServices {
    std::unique_ptr<Preferences> prefs;         ///< default: in memory
    std::unique_ptr<SceneLibrary> scenes;       ///< default: the project's assets folder
    std::unique_ptr<PhysicsWorld> physics;      ///< default: the Bullet world
    std::unique_ptr<AudioDevice> audio;         ///< default: silent
    std::unique_ptr<RenderBackend> renderer;    ///< default: none
    Settings settings;
    /// The user's data folder (where the preferences live); empty when there is none.
    std::filesystem::path dataFolder;
    bool echoLog = true;
};

class Runtime {
public:
    static constexpr float kFixedStep = 0.02f;
    /// Physics steps one frame may run to catch up (5 s of game time); game time beyond
    /// that is dropped, so a stall or a huge time scale costs one long frame, never a hang.
    static constexpr int kMaxStepsPerFrame = 250;

    explicit Runtime(RuntimeServices services = {});
    ~Runtime();
    /// For a process about to exit without destroying the runtime: the scene's entry
    /// points run as at destruction and the preferences store is closed (its file
    /// written out as at destruction); the memory is left to the operating system. The
    /// runtime must not be used afterwards.
    void closeForExit();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- the frame --------------------------------------------------------------
    /// Runs one frame of `realSeconds` of real time.
    void step(float realSeconds);
    std::uint64_t frameCount() const { return frame_; }
    /// Called at the very end of every frame, after a scene change (a driver that acts
    /// between frames, such as the autopilot). Returns an id for removeFrameEndHook.
    int addFrameEndHook(std::function<void(Runtime&)> hook);
    void removeFrameEndHook(int id);

    // --- time -------------------------------------------------------------------
    /// Game seconds of this frame (0.02 inside physics-step entries).
    float deltaTime() const { return inPhysicsStep_ ? kFixedStep : gameDt_; }
    float unscaledDeltaTime() const { return realDt_; }
    /// Game seconds since the runtime started.
    double time() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // --- master volume ------------------------------------------------------------
    float volume() const { return volume_; }
    void setVolume(float volume);

    // --- on-screen driving controls ------------------------------------------------
    /// The mobile control type last switched to (-1 before any switch). Like the time
    /// scale it outlives scene loads: the controls keep the player's choice when a level
    /// is restarted or the next one is loaded.
    int mobileControlType() const { return mobileControlType_; }
    void setMobileControlType(int type) { mobileControlType_ = type; }

    // --- the UI canvas -----------------------------------------------------------------
    /// The canvas the UI is laid out and hit-tested on (1280x720 until the desktop sets
    /// the window's shape).
    const CanvasSize& canvas() const { return canvas_; }
    void setCanvas(const CanvasSize& canvas) { canvas_ = canvas; }

    // --- the player's settings -----------------------------------------------------------
    /// Display, audio, controls and camera settings, read from the store at start.
    const PlayerSettings& playerSettings() const { return playerSettings_; }
    /// Stores the settings and applies what the runtime owns (bindings, the volume levels
    /// of the audio groups);
    /// the desktop applies the window's part when settingsRevision() moves.
    void applySettings(const PlayerSettings& settings);
    std::uint64_t settingsRevision() const { return settingsRevision_; }
    /// A game action's keys (the player's bindings) held / pressed this frame.
    bool actionHeld(Action a) const { return hw::actionHeld(input_, playerSettings_.bindings, a); }
    bool actionDown(Action a) const { return hw::actionDown(input_, playerSettings_.bindings, a); }

    // --- key capture (rebinding a control) ------------------------------------------------
    /// The next key or controller button pressed is taken before anything else sees it
    /// (no focus move, no back key) and kept for takeCapturedKey().
    void captureNextKey() {
        capturing_ = true;
        captured_ = Key::Count;
    }
    void cancelKeyCapture() { capturing_ = false; }
    bool capturingKey() const { return capturing_; }
    /// The captured key, once; Key::Count while none has come.
    Key takeCapturedKey() {
        Key k = captured_;
        captured_ = Key::Count;
        return k;
    }

    // --- menu keys ----------------------------------------------------------------------
    MenuFocus& menuFocus() { return menuFocus_; }
    const MenuFocus& menuFocus() const { return menuFocus_; }
    /// The help overlay (the help key shows and hides it, Escape hides it).
    bool helpShown() const { return helpShown_; }
    void setHelpShown(bool shown) { helpShown_ = shown; }
    /// A short line shown at the top of the screen for `seconds` of real time (the
    /// window says what a key did: "Full screen - F11 to leave").
    void notify(std::string text, float seconds = 3.0f) {
        notice_ = std::move(text);
        noticeUntil_ = realTime_ + seconds;
    }
    /// The line shown now, or "" when none.
    const std::string& notice() const {
        static const std::string none;
        return realTime_ < noticeUntil_ ? notice_ : none;
    }

    // --- scenes -------------------------------------------------------------------
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    const std::string& sceneName() const;
    /// Rises each time a scene replaces the previous one (a reload of the same name too).
    std::uint64_t sceneLoadCount() const { return sceneLoads_; }
    /// Loads scene `name` at the end of this frame. A faulty file is logged and the
    /// current scene stays.
    void loadScene(std::string name);
    /// Starts loading `name` in the background.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
    /// Applies a requested scene change now (between frames: console, start-up).
    void applyPendingSceneChange();
    /// Replaces the scene with a checked description (tests build scenes from text).
    void setScene(const SceneDesc& desc);
    /// Replaces the scene with an empty one named `name` (tests build scenes in code;
    /// call Scene::activateAll() after adding objects).
    Scene& newScene(std::string name);

    // --- objects --------------------------------------------------------------------
    SceneObject* findWithTag(std::string_view tag) const { return scene_->findWithTag(tag); }
    SceneObject* find(std::string_view name) const { return scene_->findByName(name); }
    /// Copies a template into the scene at a world pose; it is active and awake at once.
    SceneObject* instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    /// Destroys the object at the end of the frame.
    void destroy(SceneObject& object) { scene_->destroy(object); }
    /// Sets the object's own active flag after `seconds` of game time, among the delayed
    /// calls; it needs no component, so it still happens when whoever asked is gone. It
    /// is dropped when the object is destroyed first or the scene changes.
    void setActiveAfter(SceneObject& object, bool active, float seconds);

    // --- contacts -------------------------------------------------------------------
    /// Hands a contact to the components of both objects (and of the rigid-body objects
    /// that own their colliders), as the physics step does.
    void deliverContact(ContactKind kind, SceneObject& a, SceneObject& b);

    // --- application events ---------------------------------------------------------
    void queueFocus(bool focused) { appEvents_.push_back({true, focused}); }
    void queuePause(bool paused) { appEvents_.push_back({false, paused}); }

    // --- facilities -------------------------------------------------------------------
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Log& log() { return log_; }
    Preferences& prefs() { return *prefs_; }
    /// The "progress cannot be saved" notice, drawn over every scene while visible.
    const SaveNotice& saveNotice() const { return saveNotice_; }
    Ads& ads() { return ads_; }
    Os& os() { return os_; }
    Tweens& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioDevice& audio() { return *audio_; }
    SceneLibrary& scenes() { return *scenes_; }
    /// The models of assets/models, loaded when first drawn and shared across scenes.
    ModelLibrary& models() { return *models_; }
    const Settings& settings() const { return settings_; }
    /// The user's data folder; empty in runs that have none (tests, in-memory stores).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    RenderBackend* renderer() { return renderer_.get(); }
    /// Installs (or, with null, removes) the renderer: the desktop loop sets its own
    /// once the window's context exists and removes it before the context goes. Models
    /// whose arrays the old one freed after upload are read again for the next.
    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    /// Whether a frame is drawn (on by default). Frames that will never be shown (a
    /// script run whole before the window's first frame) are not drawn: drawn and never
    /// presented, they piled up in the GL driver. Captures draw on their own.
    void setDrawFrames(bool draw) { drawFrames_ = draw; }

    // --- used by Component -------------------------------------------------------------
    void startSequence(Component& owner, std::string name, Sequence sequence);
    bool isSequenceRunning(const Component& owner, std::string_view name) const;
    void stopSequences(const Component& owner, std::string_view name = {});
    void invoke(Component& owner, std::string operation, float seconds);
    void cancelInvoke(const Component& owner, std::string_view operation);
    /// Calls a registered operation by name; an unknown name is logged and ignored.
    bool callOperation(Component& target, std::string_view operation, int argument = 0);
    std::size_t runningSequenceCount() const;
    ObjectId nextObjectId() { return ++lastObjectId_; }

private:
    struct RunningSequence {
        Sequence::Handle handle;
        Component* owner;
        ObjectId object;
        std::string name;
        double wakeAt;
        std::uint64_t waitFrame;
        bool nextFrameOnly;
        bool dead;
    };
    struct DelayedCall {
        Component* owner;
        ObjectId object;
        std::string operation;
        double due;
        std::uint64_t order;
        bool dead;
        int activation = -1;  ///< 0 or 1: set `object` inactive or active, no operation
    };
    struct AppEvent { bool focus; bool value; };
    // The components of active objects in scene order, and the same split by the entry
    // points their classes have: a frame visits only those that do something each frame,
    // so standing objects with no per-frame entry (colliders, renderers) cost nothing.
    struct FrameList {
        std::uint64_t version = ~0ull;
        std::vector<Component*> components;
        std::vector<Component*> unstarted;  // not started when the lists were made
        std::uint64_t noneDueAt = ~0ull;    // the version at which none of them could start
        std::vector<Component*> fixedUpdates, updates, lateUpdates;
    };

    void deliverAppEvents();
    void handleMenuKeys();
    void physicsStep();
    void runStartsAndUpdates();
    void resumeSequences();
    void runDelayedCalls();
    void runLateUpdates();
    void advanceLoad();
    /// Waits for the parse thread of the current background load, if it still runs.
    void finishLoadThread();
    /// The scene's end as at destruction (once), without freeing it.
    void endScene();
    void swapScene(std::unique_ptr<Scene> next);
    void discardSceneState();
    /// Hands the player's master, music and effects levels to the audio device.
    void applyVolumeLevels();
    /// Resumes one sequence; returns false when it has finished.
    bool resume(RunningSequence& s);
    const FrameList& frameLists();
    /// Runs the start entry of every listed component that has not started and can.
    void runStarts();

    Input input_;
    Log log_;
    Ads ads_;
    Os os_;
    Settings settings_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Preferences> prefs_;
    SaveNotice saveNotice_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Scene> scene_;
    bool sceneEnded_ = false;  ///< endScene() has run

    std::vector<RunningSequence> sequences_;
    std::vector<DelayedCall> delayed_;
    std::vector<AppEvent> appEvents_;
    std::vector<ContactEvent> contacts_;
    FrameList frameList_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> load_;

    std::vector<std::pair<int, std::function<void(Runtime&)>>> frameEndHooks_;
    int lastHookId_ = 0;

    std::uint64_t frame_ = 0;
    std::uint64_t sceneLoads_ = 0;
    std::uint64_t delayedOrder_ = 0;
    ObjectId lastObjectId_ = 0;
    double gameTime_ = 0, realTime_ = 0, physicsAccumulator_ = 0;
    float gameDt_ = 0, realDt_ = 0;
    float timeScale_ = 1;
    float volume_ = 1;
    int mobileControlType_ = -1;
    CanvasSize canvas_;
    PlayerSettings playerSettings_;
    std::uint64_t settingsRevision_ = 0;
    MenuFocus menuFocus_;
    bool helpShown_ = false;
    bool capturing_ = false;
    Key captured_ = Key::Count;
    std::string notice_;
    double noticeUntil_ = 0;
    bool inPhysicsStep_ = false;
    bool drawFrames_ = true;
};

}  // namespace hw

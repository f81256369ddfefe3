#pragma once
// The base of every component: game behaviours and the engine's own facility components
// (cameras, audio sources, colliders, UI elements). Entry points do nothing by default;
// the runtime calls them in the order of the frame (see Runtime.h).
#include <string>
#include <string_view>

#include "platform/Sequence.h"

namespace hw {

class SceneObject;
class Runtime;
struct ClassInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    /// On a scene object (a component made on its own, as some tests do, is not).
    bool attached() const { return object_ != nullptr; }
    Runtime& runtime() const;
    const ClassInfo& classInfo() const { return *info_; }
    /// The registered class it was made as; nullptr for one made on its own.
    const ClassInfo* registeredClass() const { return info_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    /// Enabling a component of an active object calls onEnable (and awake first, if due);
    /// disabling calls onDisable.
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy. Defined in SceneObject.h
    /// (the object must be complete), inline: the runtime asks it for every component at
    /// every entry point.
    inline bool isActiveAndEnabled() const;

    // --- entry points -------------------------------------------------------------
    /// Once, when created: at load for active objects, else on first activation.
    virtual void awake() {}
    /// Each time the component becomes active and enabled.
    virtual void onEnable() {}
    /// Once, before its first frame entry.
    virtual void start() {}
    /// Every frame.
    virtual void update() {}
    /// Every physics step (0.02 s of game time).
    virtual void fixedUpdate() {}
    /// Every frame, after sequences and delayed calls.
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onCollisionEnter(SceneObject& /*other*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // --- timed sequences and delayed calls ---------------------------------------
    /// In a sequence: `co_await wait(1.0f)` waits a second of game time, wait(0) a frame.
    static WaitAwaiter wait(float seconds) { return hw::wait(seconds); }
    static WaitAwaiter wait(int seconds) { return hw::wait(seconds); }
    static WaitAwaiter wait(double seconds) { return hw::wait(seconds); }
    /// Starts a timed sequence under `name`; it runs at once up to its first wait.
    void startSequence(std::string name, Sequence sequence);
    /// True while a sequence this component started under `name` has not finished.
    bool isSequenceRunning(std::string_view name) const;
    void stopSequence(std::string_view name);
    void stopAllSequences();
    /// Runs the registered operation `operation` once after `seconds` of game time.
    void invoke(std::string operation, float seconds);
    void cancelInvoke(std::string_view operation);

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
};

/// Game components derive from Behaviour; the name says "game code" to the reader.
class Behaviour : public Component {};

}  // namespace hw

/*
 * Drives a game frame by frame: each step() turns real seconds into game time, then runs input,
 * fixed physics steps, component entry points, waiting sequences, delayed calls, drawing and scene
 * changes in a fixed order. Component lists are cached and rebuilt when the scene's structure
 * version moves, while sequences, delayed calls and contacts name their objects by id and look
 * them up again before use. Entry points may change the scene or queue more work while a list is
 * being walked, so entries are marked dead and erased later, and loops hold indices or copies.
 * Sequences, delayed calls, contacts and tweens belong to one scene and are thrown away when it is
 * swapped or ended.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <thread>

#include "platform/Tweens.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneLibrary.h"

#ifndef HAULWAY_ASSETS_DIR
// A relative fallback, so without a build-time definition the assets are looked up from the
// working directory.
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace hw {

// The parse of a background load runs on its own thread; the frame joins it when the
// progress is due to reach 0.9, so the frames and values seen are the same every run.
struct SceneLoad::Work {
    std::thread thread;
    // Written by the thread without a lock, like error, so both may be read only after the join.
    // Null after the join means the parse failed.
    std::shared_ptr<const SceneDesc> desc;
    std::string error;
    ~Work() {
        // Destroying a std::thread that is still joinable ends the process.
        if (thread.joinable()) thread.join();
    }
};

// Each service left null is replaced in the body. The library comes before the audio device and
// the models because both take their folders from it, and the scene comes last because it is
// handed the runtime itself.
Runtime::Runtime(RuntimeServices services)
    : log_(services.echoLog),
      settings_(std::move(services.settings)),
      dataFolder_(std::move(services.dataFolder)),
      prefs_(std::move(services.prefs)),
      scenes_(std::move(services.scenes)),
      physics_(std::move(services.physics)),
      audio_(std::move(services.audio)),
      renderer_(std::move(services.renderer)),
      tweens_(std::make_unique<Tweens>()) {
    if (!prefs_) prefs_ = Preferences::inMemory();
    if (!scenes_) scenes_ = std::make_unique<SceneLibrary>(HAULWAY_ASSETS_DIR);
    if (!physics_) physics_ = makeDefaultPhysicsWorld();
    if (!audio_) audio_ = std::make_unique<AudioDevice>(scenes_->assetsDir() / "sounds");
    models_ = std::make_unique<ModelLibrary>(scenes_->assetsDir() / "models");
    os_.setPackageId(settings_.get("packageId"));
    playerSettings_ = loadSettings(*prefs_);
    applyVolumeLevels();
    // An empty scene stands in until the first load, so scene_ can be dereferenced without a null
    // check.
    scene_ = std::make_unique<Scene>(*this, "");
}

// The scene is freed here, not by member destruction, so the sequence, call and frame lists
// declared after it still exist while it goes.
Runtime::~Runtime() {
    endScene();
    scene_.reset();
}

// The assignment destroys the old renderer first, so forgetReleased() runs once that renderer is
// gone.
void Runtime::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    renderer_ = std::move(renderer);
    if (models_) models_->forgetReleased();
}

// Can run twice, from closeForExit() and then the destructor; sceneEnded_ keeps the unload to a
// single run. The thread is joined before load_ is dropped because a caller may hold its own share
// of the load, and then dropping ours would not join it. The state is discarded again after
// unload() to catch what was queued during it.
void Runtime::endScene() {
    finishLoadThread();
    load_.reset();
    discardSceneState();
    if (scene_ && !sceneEnded_) {
        sceneEnded_ = true;
        scene_->unload();
        discardSceneState();
        audio_->sceneUnloading(*scene_);
        physics_->sceneUnloading(*scene_);
    }
}

void Runtime::closeForExit() {
    endScene();
    // Closed after the scene has ended, so code run by the unload can still reach the store.
    prefs_.reset();
}

const std::string& Runtime::sceneName() const { return scene_->name(); }

void Runtime::setVolume(float volume) {
    volume_ = volume;
    // The game's switch (0 or 1); the player's levels scale what it lets through.
    audio_->setMasterVolume(volume);
}

void Runtime::applyVolumeLevels() {
    const PlayerSettings& s = playerSettings_;
    audio_->setLevels({s.masterVolume, s.musicVolume, s.effectsVolume});
}

// The values are clamped before they are kept or saved, so both copies agree. New bindings need no
// further step, since actionHeld() and actionDown() read playerSettings_ directly.
void Runtime::applySettings(const PlayerSettings& settings) {
    playerSettings_ = clamped(settings);
    saveSettings(*prefs_, playerSettings_);
    ++settingsRevision_;
    applyVolumeLevels();
}

// Key capture comes first, then the help overlay, then menu focus; each of the first two returns
// early and so hides the keys from what follows.
void Runtime::handleMenuKeys() {
    if (capturing_) {
        if (auto k = input_.anyKeyDown()) {
            captured_ = *k;
            capturing_ = false;
            // Every key is consumed, not just the captured one, so another key pressed in the same
            // frame does not act on the menu either.
            for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) input_.consumeKey(static_cast<Key>(i));
        }
        return;
    }
    if (actionDown(Action::Help)) {
        helpShown_ = !helpShown_;
        // All keys bound to help are consumed, since any of them may have caused the toggle.
        for (const auto& k : playerSettings_.bindings.slots[static_cast<std::size_t>(Action::Help)])
            if (k) input_.consumeKey(*k);
    }
    if (helpShown_) {
        // Escape (the controller's B) closes the help before anything else sees it.
        if (input_.keyDown(Key::Escape)) {
            helpShown_ = false;
            input_.consumeKey(Key::Escape);
        }
        return;
    }
    menuFocus_.update(*this);
}

// --- the frame ------------------------------------------------------------------------

void Runtime::step(float realSeconds) {
    ++frame_;
    // A frame longer than the catch-up cap can use counts as the cap: game time stays
    // finite for any frame time and time scale (a NaN frame is no time at all).
    constexpr double kMaxFrameGameSeconds = double(kMaxStepsPerFrame) * kFixedStep;
    // Negative, NaN and infinite frame times all become 0. The cap below is 250 steps of 0.02 s,
    // about 5 s.
    realDt_ = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0;
    realDt_ = std::min<float>(realDt_, kMaxFrameGameSeconds);
    realTime_ += realDt_;
    // Multiplied in double so that a huge time scale does not overflow before the cap is applied.
    // A 0.016 s frame at scale 2 gives 0.032 s of game time; a product that is not finite counts
    // as the cap.
    const double scaled = double(realDt_) * double(timeScale_);
    gameDt_ = static_cast<float>(std::isfinite(scaled) ? std::min(scaled, kMaxFrameGameSeconds) : kMaxFrameGameSeconds);
    gameTime_ += gameDt_;

    input_.beginFrame();                 // 1
    deliverAppEvents();
    // Before physics and updates, so a key consumed by the menus is already gone when entry points
    // read the input.
    handleMenuKeys();
    physicsAccumulator_ += gameDt_;      // 2
    // The remainder carries over: a 0.05 s frame runs two steps and leaves about 0.01, and the
    // next such frame runs three. The small tolerance keeps rounding from pushing a due step into
    // the next frame.
    for (int steps = 0; physicsAccumulator_ + 1e-9 >= kFixedStep; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            physicsAccumulator_ = 0;  // behind by more than the cap: drop, do not owe
            break;
        }
        physicsAccumulator_ -= kFixedStep;
        physicsStep();
    }
    runStartsAndUpdates();               // 3
    resumeSequences();                   // 4
    runDelayedCalls();
    runLateUpdates();                    // 5
    // These take real time, so they go on at time scale 0, when physics steps and timed waits
    // stand still.
    tweens_->advance(*scene_, realDt_);  // 6
    ads_.advance(realDt_);
    audio_->update(*scene_);             // 7
    advanceSaveNotice(saveNotice_, *prefs_, realDt_, log_);
    if (renderer_ && drawFrames_) renderer_->render(*this);
    // Destroyed objects are kept until here because the passes above walk raw component pointers.
    scene_->flushDestroyed();            // 8
    // Runs before the pending change: when a background load activates, it clears a loadScene()
    // request made earlier in the frame.
    advanceLoad();                       // 9
    applyPendingSceneChange();
    // A hook may remove itself (or another) while it runs: walk a copy.
    if (!frameEndHooks_.empty()) {
        // Because of the copy, a hook removed by an earlier one still runs this frame, and a hook
        // added now first runs next frame.
        auto hooks = frameEndHooks_;
        for (auto& [id, hook] : hooks) hook(*this);
    }
}

// Ids count up from 1 and are not reused after removal, so a stale id cannot remove a newer hook.
int Runtime::addFrameEndHook(std::function<void(Runtime&)> hook) {
    frameEndHooks_.emplace_back(++lastHookId_, std::move(hook));
    return lastHookId_;
}

void Runtime::removeFrameEndHook(int id) {
    std::erase_if(frameEndHooks_, [id](const auto& h) { return h.first == id; });
}

// Rebuilds the lists only when the structure version has moved; the starting value ~0 forces the
// first build. The returned reference is to the cache itself, so a later call may change its
// contents.
const Runtime::FrameList& Runtime::frameLists() {
    if (frameList_.version != scene_->structureVersion()) {
        FrameList& f = frameList_;
        f.components.clear();
        f.unstarted.clear();
        f.fixedUpdates.clear();
        f.updates.clear();
        f.lateUpdates.clear();
        // Depth first, each object's components before its children's. An inactive object cuts off
        // its whole subtree, but disabled components are still listed, so callers test
        // isActiveAndEnabled() themselves. The lambda receives itself as an argument in order to
        // recurse.
        auto collect = [&](SceneObject& o, auto& self) -> void {
            if (!o.activeSelf()) return;
            for (auto& c : o.components()) f.components.push_back(c.get());
            for (auto& ch : o.children()) self(*ch, self);
        };
        for (auto& r : scene_->roots()) collect(*r, collect);
        for (Component* c : f.components) {
            if (!c->started_) f.unstarted.push_back(c);
            if (c->info_->hasFixedUpdate) f.fixedUpdates.push_back(c);
            if (c->info_->hasUpdate) f.updates.push_back(c);
            if (c->info_->hasLateUpdate) f.lateUpdates.push_back(c);
        }
        f.version = scene_->structureVersion();
    }
    return frameList_;
}

void Runtime::deliverAppEvents() {
    if (appEvents_.empty()) return;
    // The queue is emptied first, so events queued by a handler wait for the next frame.
    auto events = std::move(appEvents_);
    appEvents_.clear();
    for (auto& e : events) {
        // A copy for each event, so changes made by one event's handlers show in the list used for
        // the next event.
        std::vector<Component*> list = frameLists().components;
        for (Component* c : list) {
            if (!c->isActiveAndEnabled()) continue;
            if (e.focus)
                c->onApplicationFocus(e.value);
            else
                c->onApplicationPause(e.value);
        }
    }
}

void Runtime::runStarts() {
    const std::vector<Component*>& list = frameLists().unstarted;
    // Components switched off stay listed until they start. One can only come on with a
    // structure change (a component enabled, an object activated), so once a walk found
    // none due, none is until the structure version moves.
    if (frameList_.noneDueAt == frameList_.version) return;
    auto due = [](const Component* c) { return !c->started_ && c->isActiveAndEnabled(); };
    if (std::none_of(list.begin(), list.end(), due)) {
        frameList_.noneDueAt = frameList_.version;
        return;
    }
    // An entry point may change the scene while the loop runs; the lists are made again
    // only by frameLists(), which no entry point reaches, so this one stays as it is.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Tested again for each component, because an earlier start() may have disabled this one.
        if (!due(c)) continue;
        // Set before the call, so the component already counts as started to anything start()
        // reaches.
        c->started_ = true;
        c->start();
    }
    // If a start changed the structure, the next frameLists() call rebuilds the list anyway and
    // pruning is pointless.
    if (frameList_.version == scene_->structureVersion())
        std::erase_if(frameList_.unstarted, [](const Component* c) { return c->started_; });
}

void Runtime::physicsStep() {
    // While this is set, deltaTime() returns the fixed step; it covers contact delivery too.
    inPhysicsStep_ = true;
    // A component has started before any of its frame or physics-step entries runs.
    runStarts();
    // The lists stay as they are while entry points run (see runStarts).
    for (Component* c : frameLists().fixedUpdates)
        if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    contacts_.clear();
    physics_->step(*scene_, kFixedStep, contacts_);
    // Moved into a local because handlers may discard scene state, which clears contacts_.
    auto contacts = std::move(contacts_);
    contacts_.clear();
    for (auto& e : contacts) {
        // Looked up for each event, since an earlier handler may have removed an object; a contact
        // missing either side is dropped.
        SceneObject* a = scene_->find(e.a);
        SceneObject* b = scene_->find(e.b);
        if (a && b) deliverContact(e.kind, *a, *b);
    }
    inPhysicsStep_ = false;
}

void Runtime::runStartsAndUpdates() {
    // Needed even after physics steps: a short frame may run none, and steps may have created
    // components. One created by a start or update below is skipped until a later runStarts() has
    // started it.
    runStarts();
    for (Component* c : frameLists().updates)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
}

void Runtime::runLateUpdates() {
    for (Component* c : frameLists().lateUpdates)
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
}

// --- contacts -------------------------------------------------------------------------

void Runtime::deliverContact(ContactKind kind, SceneObject& a, SceneObject& b) {
    auto deliverTo = [&](SceneObject& self, SceneObject& other) {
        if (!self.activeInHierarchy()) return;
        // Indexed, with the size read each time, because a handler may add components and move the
        // array.
        for (std::size_t i = 0; i < self.components().size(); ++i) {
            Component& c = *self.components()[i];
            if (!c.isActiveAndEnabled()) continue;
            switch (kind) {
                case ContactKind::Enter: c.onTriggerEnter(other); break;
                case ContactKind::Stay: c.onTriggerStay(other); break;
                case ContactKind::Exit: c.onTriggerExit(other); break;
                case ContactKind::Collide: c.onCollisionEnter(other); break;
            }
        }
    };
    // The other side is told of the collider's object, not of the body that owns it. If a wheel
    // under a car touches a coin, the wheel and the car both receive the coin, but the coin
    // receives only the wheel.
    auto send = [&](SceneObject& self, SceneObject& other) {
        deliverTo(self, other);
        SceneObject* owner = rigidBodyOwner(self);
        if (owner && owner != &self) deliverTo(*owner, other);
    };
    send(a, b);
    send(b, a);
}

// --- sequences ------------------------------------------------------------------------

void Runtime::startSequence(Component& owner, std::string name, Sequence sequence) {
    // The runtime owns the coroutine frame from here on and must destroy it on every path.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (!owner.object().activeInHierarchy()) {
        log_.line(owner.className() + ": sequence " + name + " not started, its object is inactive");
        h.destroy();
        return;
    }
    sequences_.push_back({h, &owner, owner.object().id(), std::move(name), 0, frame_, true, false});
    // The first stretch runs at once, before startSequence() returns. A name already in use is not
    // refused, so two sequences can share one.
    resume(sequences_.back());
}

bool Runtime::resume(RunningSequence& s) {
    Sequence::Handle h = s.handle;
    // Kept because s may dangle after h.resume(): a sequence that starts another can make the
    // vector reallocate.
    std::size_t index = static_cast<std::size_t>(&s - sequences_.data());
    h.promise().wait.pending = false;
    h.resume();
    // The vector may have grown while the sequence ran.
    RunningSequence& after = sequences_[index];
    if (h.promise().finished) {
        // Only marked here; resumeSequences() or discardSceneState() frees the frame.
        after.dead = true;
        return false;
    }
    // A wait of zero or less means the next frame. Otherwise it is measured from now: 0.5 s asked
    // for at game time 10 wakes at 10.5.
    float w = h.promise().wait.seconds;
    after.nextFrameOnly = w <= 0;
    after.waitFrame = frame_;
    after.wakeAt = gameTime_ + w;
    return true;
}

void Runtime::resumeSequences() {
    // Sequences started during this pass have already run their first stretch, so the count is
    // fixed beforehand.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningSequence& s = sequences_[i];
        if (s.dead) continue;
        // The frame test stops a sequence started earlier in this frame from running twice in it.
        // The tolerance absorbs rounding: fifty frames of 0.02f add up to about 0.99999998, which
        // must still end a wait of 1 s.
        bool due = s.nextFrameOnly ? frame_ > s.waitFrame : gameTime_ + 1e-7 >= s.wakeAt;
        if (!due) continue;
        // Checked only once the wait is over, so an object switched off and on again in between
        // keeps its sequence. If it is inactive now, the sequence ends for good and does not
        // resume on reactivation.
        SceneObject* o = scene_->find(s.object);
        if (!o || !o->activeInHierarchy()) {
            s.dead = true;
            continue;
        }
        resume(s);
    }
    // Dead frames are freed only here and at scene changes, never while one runs.
    for (auto& s : sequences_)
        if (s.dead && s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
    std::erase_if(sequences_, [](const RunningSequence& s) { return s.dead; });
}

bool Runtime::isSequenceRunning(const Component& owner, std::string_view name) const {
    for (auto& s : sequences_)
        if (!s.dead && s.owner == &owner && s.name == name) return true;
    return false;
}

// Marks and does not destroy, so a sequence may stop itself; it then runs on to its next wait and
// is not resumed. An empty name stops all of the owner's sequences.
void Runtime::stopSequences(const Component& owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s.owner == &owner && (name.empty() || s.name == name)) s.dead = true;
}

std::size_t Runtime::runningSequenceCount() const {
    // Stopped sequences stay in the vector until the next clean-up, so its size would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s.dead; }));
}

// --- delayed calls ----------------------------------------------------------------------

void Runtime::invoke(Component& owner, std::string operation, float seconds) {
    // The operation name is looked up when the call falls due, not here. A negative delay counts
    // as 0, and a call queued by an update with no delay runs later in the same frame.
    delayed_.push_back({&owner, owner.object().id(), std::move(operation),
                        gameTime_ + std::max(0.0f, seconds), ++delayedOrder_, false});
}

void Runtime::setActiveAfter(SceneObject& object, bool active, float seconds) {
    // With no owner the entry cannot match cancelInvoke(), which compares owner addresses.
    delayed_.push_back({nullptr, object.id(), {}, gameTime_ + std::max(0.0f, seconds),
                        ++delayedOrder_, false, active ? 1 : 0});
}

void Runtime::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& d : delayed_)
        if (d.owner == &owner && (operation.empty() || d.operation == operation)) d.dead = true;
}

void Runtime::runDelayedCalls() {
    // Indices stay valid when a call queues more calls, and those wait for the next frame because
    // this list is already made.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < delayed_.size(); ++i)
        if (!delayed_[i].dead && gameTime_ + 1e-7 >= delayed_[i].due) due.push_back(i);
    // Calls run by due time, not by when they were queued: if a long frame passes both 1.5 and
    // 2.0, the one due at 1.5 goes first. Equal times keep the order of queueing.
    std::sort(due.begin(), due.end(), [&](std::size_t x, std::size_t y) {
        if (delayed_[x].due != delayed_[y].due) return delayed_[x].due < delayed_[y].due;
        return delayed_[x].order < delayed_[y].order;
    });
    for (std::size_t i : due) {
        // An earlier call in this pass may have cancelled this one.
        if (delayed_[i].dead) continue;
        delayed_[i].dead = true;
        // A delayed call runs while its object lives, active or not.
        SceneObject* object = scene_->find(delayed_[i].object);
        if (!object) continue;
        if (delayed_[i].activation >= 0) {
            object->setActive(delayed_[i].activation == 1);
            continue;
        }
        // Copied out because the call may queue others and reallocate delayed_.
        Component* owner = delayed_[i].owner;
        std::string op = delayed_[i].operation;
        callOperation(*owner, op);
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.dead; });
}

bool Runtime::callOperation(Component& target, std::string_view operation, int argument) {
    const OperationInfo* op = target.classInfo().operation(operation);
    if (!op) {
        log_.line(target.className() + " has no operation '" + std::string(operation) + "'; nothing done");
        return false;
    }
    op->call(target, argument);
    return true;
}

// --- scenes ---------------------------------------------------------------------------

void Runtime::loadScene(std::string name) { pendingScene_ = std::move(name); }

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->work_ = std::make_shared<SceneLoad::Work>();
    SceneLibrary* library = scenes_.get();
    // The thread holds no share of its Work: the Work's destructor joins it, so the last
    // owner is never the thread itself. The runtime joins it before the library goes.
    SceneLoad::Work* raw = load->work_.get();
    // One background load is current at a time. This blocks until the previous parse has finished,
    // and that load then stops advancing.
    finishLoadThread();
    raw->thread = std::thread([raw, library, name] { raw->desc = library->parseScene(name, raw->error); });
    load_ = load;
    return load;
}

// Does nothing without a load or once its thread is joined, so it can be called freely.
void Runtime::finishLoadThread() {
    if (load_ && load_->work_ && load_->work_->thread.joinable()) load_->work_->thread.join();
}

void Runtime::advanceLoad() {
    if (!load_ || load_->done_ || load_->failed_) return;
    SceneLoad& l = *load_;
    if (l.progress_ < 0.9f) {
        ++l.framesSinceStart_;
        // Progress counts frames, not parsing work: four calls give 0.2, 0.4, 0.6 and 0.8, and the
        // fifth reaches 1.0, past 0.9, and joins the thread. That frame waits if the parse is
        // slow.
        float p = 0.2f * static_cast<float>(l.framesSinceStart_);
        if (p < 0.9f) {
            l.progress_ = p;
            return;
        }
        if (l.work_->thread.joinable()) l.work_->thread.join();
        if (!l.work_->desc) {
            // The failed load stays in load_, but the test at the top skips it from now on.
            l.failed_ = true;
            log_.line("scene " + l.name_ + " not loaded: " + l.work_->error);
            return;
        }
        l.progress_ = 0.9f;  // loaded; held here until activation is allowed
    }
    if (!l.allow_) return;
    // load_ and pendingScene_ are let go before the swap, so a load or scene change requested by
    // entry points during it is not wiped out afterwards. The local share keeps the description
    // alive for the build.
    auto load = load_;
    load_.reset();
    pendingScene_.clear();
    swapScene(scenes_->build(*load->work_->desc, *this));
    // Set after the swap, so code run during it still sees 0.9 and not done.
    load->progress_ = 1.0f;
    load->done_ = true;
}

void Runtime::applyPendingSceneChange() {
    if (pendingScene_.empty()) return;
    // Taken out before the swap, so a request made while it runs stays pending for the next call.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    // Parsed before anything is given up: on failure the current scene and any background load are
    // left as they were.
    auto desc = scenes_->parseScene(name, error);
    if (!desc) {
        log_.line("scene " + name + " not loaded: " + error);
        return;
    }
    // A successful change abandons the background load, even one waiting for activation.
    finishLoadThread();
    load_.reset();
    swapScene(scenes_->build(*desc, *this));
}

void Runtime::setScene(const SceneDesc& desc) { swapScene(scenes_->build(desc, *this)); }

Scene& Runtime::newScene(std::string name) {
    swapScene(std::make_unique<Scene>(*this, std::move(name)));
    return *scene_;
}

// No sequence may be executing when this runs, since destroying a coroutine that is not suspended
// is undefined behaviour. loadScene() avoids that by waiting for the end of the frame.
void Runtime::discardSceneState() {
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    delayed_.clear();
    contacts_.clear();
    tweens_->clear();
}

void Runtime::swapScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        audio_->sceneEnding();  // music that carries over keeps playing into the next scene
        scene_->unload();
        // After unload(), so that sequences and calls queued during it go as well.
        discardSceneState();
        // Audio and physics are told while the old scene still exists; the assignment below frees
        // it.
        audio_->sceneUnloading(*scene_);
        physics_->sceneUnloading(*scene_);
    }
    scene_ = std::move(next);
    ++sceneLoads_;
    // Forces a rebuild whatever version the new scene reports, as the cached pointers belong to
    // the old one.
    frameList_ = {};
    physicsAccumulator_ = 0;
    // Only once scene_ points at the new scene, so entry points that ask the runtime for the scene
    // get the right one.
    scene_->activateAll();
    // What the first frames would otherwise do: colliders placed, clips looked up.
    physics_->sceneLoaded(*scene_);
    audio_->sceneLoaded(*scene_, log_);
}

SceneObject* Runtime::instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation,
                                  SceneObject* parent) {
    std::string error;
    SceneObject* o = scenes_->instantiate(ref, *scene_, parent, position, rotation, error);
    // Callers must be ready for null: a template that cannot be placed is logged, not thrown.
    if (!o) {
        log_.line("template " + ref.name + " not placed: " + error);
        return nullptr;
    }
    scene_->activateBuilt(*o);
    return o;
}

}  // namespace hw

/*
 * Runs the game world: Step advances time, then physics, starts, updates, routines, delayed calls
 * and late updates, and frees destroyed objects at the end. Object and component changes go
 * through Reconcile, which compares flags with the state already reached and calls what is
 * missing, so Awake, OnEnable and OnDisable stay in order. Destroying happens in two stages:
 * marking at once, which ends ticking, and removal in FlushDestroyed, which runs the last
 * callbacks. Queues hold ids rather than pointers, so an entry whose object is gone resolves to
 * nothing.
 */
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/TemplateInstantiation.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"

namespace engine {
namespace {

// Like the mobile engines: a long hitch runs at most a third of a second of physics.
constexpr double kMaxPhysicsPerFrame = 1.0 / 3.0;
// Frame times and the fixed step are floats; their sums land a hair off the exact step.
constexpr double kStepTolerance = 1e-6;

void ForEachInSubtree(GameObject& root, const auto& visit) {
    visit(root);
    for (Transform* child : root.transform().children()) {
        ForEachInSubtree(child->gameObject(), visit);
    }
}

// A list taken beforehand lets DestroyNow run callbacks that change the tree, and walk it
// backwards to reach children before parents.
std::vector<GameObject*> Subtree(GameObject& root) {
    std::vector<GameObject*> objects;
    ForEachInSubtree(root, [&objects](GameObject& object) { objects.push_back(&object); });
    return objects;
}

}  // namespace

Engine*& Engine::CurrentSlot() {
    // One slot per thread: a thread on which no engine was made current reads null, and the last
    // engine to claim a thread wins.
    thread_local Engine* current = nullptr;
    return current;
}

Engine* Engine::Current() {
    return CurrentSlot();
}

void Engine::RunOnThisThread() {
    CurrentSlot() = this;
}

Engine::Engine(EngineOptions options) {
    RunOnThisThread();
    Random::InitState(options.seed);
    // A service passed in is only borrowed and has to outlive the engine; one left null is
    // replaced by a default that the engine owns.
    if (options.prefs != nullptr) {
        prefs_ = options.prefs;
    } else {
        ownedPrefs_ = services::KeyValueStore::OpenInMemory();
        prefs_ = ownedPrefs_.get();
    }
    if (options.settings != nullptr) {
        settings_ = options.settings;
    } else {
        ownedSettings_ = std::make_unique<services::BuildSettings>();
        settings_ = ownedSettings_.get();
    }
    if (options.urlOpener != nullptr) {
        urlOpener_ = options.urlOpener;
    } else {
        ownedUrlOpener_ = std::make_unique<services::RecordingUrlOpener>();
        urlOpener_ = ownedUrlOpener_.get();
    }
    resources_ = std::make_unique<Resources>(options.assetsFolder);
    scenes_ = std::make_unique<SceneManager>(*this, options.assetsFolder);
    CreateSystems();
}

Engine::~Engine() {
    // Teardown callbacks run while Current() can still return this engine; the slot is cleared
    // afterwards, and only if no other engine has taken it.
    Shutdown();
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
}

namespace {

// Kept out of line and cold so the guarded paths stay lean.
[[gnu::cold, gnu::noinline]] void ReportCallbackError(const Component& component,
                                                      std::string_view callback,
                                                      const std::exception& error) {
    Log::Error(std::string(error.what()) + " (in " + component.type().name + "." +
               std::string(callback) + " of " + component.transform().HierarchyPath() + ")");
}

}  // namespace

template <class Callback>
void Engine::Guarded(Component& component, std::string_view callback, Callback&& call) {
    // A std::exception ends only this callback and is logged; whatever else is thrown passes
    // through.
    try {
        call();
    } catch (const std::exception& error) {
        ReportCallbackError(component, callback, error);
    }
}

template <class Call>
void Engine::Tick(TickList& list, std::string_view callback, Call&& call) {
    list.ForEach(call, [callback](Component& component, const std::exception& error) {
        ReportCallbackError(component, callback, error);
    });
}

// --- The frame ---------------------------------------------------------------------------

void Engine::Step(double deltaSeconds) {
    if (shutDown_) {
        return;
    }
    // A negative or NaN frame time counts as zero; the frame itself still runs.
    const double dt = deltaSeconds > 0.0 ? deltaSeconds : 0.0;
    time_.unscaledDeltaTime_ = static_cast<float>(dt);
    time_.unscaledTime_ += dt;
    // With a time scale of 0 the game clock stands still and the physics accumulator gets nothing,
    // while Update and LateUpdate go on with a delta of zero.
    const double scaled = dt * static_cast<double>(time_.timeScale_);
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.time_ += scaled;
    ++time_.frameCount_;

    scenes_->ActivateCompletedLoad();
    physicsAccumulator_ += scaled;
    RunPhysicsSteps();

    for (const auto& system : systems_) {
        system->BeforeUpdate();
    }
    // After physics and before Update: a component started here gets its Update calls only once
    // Start has run, and its first FixedUpdate in a later frame.
    RunStarts();
    Tick(updates_, "Update", [](Component& c) { c.Update(); });

    routines_.ResumeFrameWaits();
    RunDelayedCalls();
    // Objects due now are marked before LateUpdate, so their LateUpdate no longer runs, and are
    // removed by FlushDestroyed in this same frame.
    RunTimedDestroys();

    Tick(lateUpdates_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    for (const auto& system : systems_) {
        system->AfterLateUpdate();
    }

    routines_.ResumeEndOfFrame();
    FlushDestroyed();
    scenes_->AdvancePendingLoad();
}

void Engine::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime_;
    // The cap drops time instead of carrying it over: after a one-second hitch with a step of
    // 0.02, 1/3 s is kept, 16 steps run and about 0.013 s stays. A step longer than the cap raises
    // it, or it could never run.
    const double budget = std::max(step, kMaxPhysicsPerFrame);
    physicsAccumulator_ = std::min(physicsAccumulator_, budget);
    // The tolerance can leave the accumulator slightly below zero, which the next frame makes up:
    // 0.0199995 still runs a step of 0.02 and leaves -0.0000005.
    while (physicsAccumulator_ + kStepTolerance >= step) {
        physicsAccumulator_ -= step;
        time_.fixedTime_ += step;
        ++time_.physicsStepCount_;
        time_.inFixedStep_ = true;
        Tick(fixedUpdates_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        for (const auto& system : systems_) {
            system->PhysicsStep(time_.fixedDeltaTime_);
        }
        routines_.ResumeAfterPhysicsStep();
        time_.inFixedStep_ = false;
    }
}

void Engine::RunStarts() {
    // Start may create or enable components, which join the queue; the loop goes on until none is
    // left, so they start in this same frame.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        for (ObjectId id : startQueue_) {
            if (auto* component = dynamic_cast<Component*>(Object::Resolve(id))) {
                batch.push_back(component);
            }
        }
        startQueue_.clear();
        std::ranges::stable_sort(batch, [](const Component* a, const Component* b) {
            return a->type().executionOrder < b->type().executionOrder;
        });
        for (Component* component : batch) {
            // Cleared even when the start is skipped below, so a component disabled in the
            // meantime queues again the next time it is enabled.
            component->startQueued_ = false;
            if (!component->enabledState_ || component->started_ || component->pendingDestroy_) {
                continue;
            }
            // Set before the call: a Start that switches its component off and on must not queue a
            // second Start.
            component->started_ = true;
            Guarded(*component, "Start", [component] { component->Start(); });
            // Start may have disabled or destroyed its component, which must then stay out of the
            // tick lists.
            if (component->enabledState_ && !component->pendingDestroy_) {
                AddTicks(*component);
            }
        }
    }
}

void Engine::RunDelayedCalls() {
    delayedCalls_.RunDue(time_.time(), [this](ObjectId target, const std::string& name) {
        auto* component = dynamic_cast<Component*>(Object::Resolve(target));
        if (component == nullptr) {
            return;
        }
        if (const Operation* operation = component->type().operations.Find(name)) {
            InvokeOperation(*component, *operation, name, {});
        }
    });
}

void Engine::RunTimedDestroys() {
    const double now = time_.time();
    std::vector<ObjectId> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& entry) {
        if (entry.dueTime > now) {
            return false;
        }
        due.push_back(entry.object);
        return true;
    });
    for (ObjectId id : due) {
        if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(id))) {
            Destroy(*object);
        }
    }
}

void Engine::InvokeOperation(Component& target, const Operation& operation,
                             std::string_view operationName, const Value& argument) {
    // Routines go through StartRoutine, which gives them an owner and refuses them on inactive
    // objects; a target that is no Behaviour starts nothing.
    if (operation.IsRoutine()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&target)) {
            behaviour->StartRoutine(operationName, argument);
        }
        return;
    }
    Guarded(target, operationName, [&] { operation.call(target, argument); });
}

// --- Objects -----------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject& object = CreateUnderConstruction(std::move(name), parent, scenes_->activeIndex());
    object.underConstruction_ = false;
    RefreshActivation(object);
    return object;
}

// Builds the object with its lifecycle held back: Reconcile and RefreshActivation ignore it until
// underConstruction_ is cleared, so components can be attached and filled before Awake runs.
GameObject& Engine::CreateUnderConstruction(std::string name, Transform* parent, int sceneIndex) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.sceneIndex_ = sceneIndex;
    object.underConstruction_ = true;
    Transform& transform = object.transform();
    transform.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(&transform);
    return object;
}

void Engine::CompleteConstruction(const std::vector<GameObject*>& roots) {
    // All flags are cleared before the first activation, so an Awake in one root can already
    // change objects under another.
    for (GameObject* root : roots) {
        ForEachInSubtree(*root, [](GameObject& object) { object.underConstruction_ = false; });
    }
    for (GameObject* root : roots) {
        RefreshActivation(*root);
    }
}

GameObject* Engine::Instantiate(const Template& original, Transform* parent) {
    return InstantiateTemplate(*this, original, parent);
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    return CloneObject(*this, original, parent);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name());
        return;
    }
    // The flag goes to the whole subtree, so a child later moved to the root level keeps it.
    ForEachInSubtree(object, [](GameObject& each) { each.keepAlive_ = true; });
}

void Engine::OnParentChanged(GameObject& object) {
    ++GameObject::structureVersion_;
    // Under a parent the object takes over that parent's keep-alive flag; at root level it keeps
    // its own. Moving a kept object under a scene object therefore makes it unload with the scene.
    const bool keepAlive = object.transform().parent() != nullptr
                               ? object.transform().parent()->gameObject().keepAlive_
                               : object.keepAlive_;
    ForEachInSubtree(object, [keepAlive](GameObject& each) { each.keepAlive_ = keepAlive; });
    RefreshActivation(object);
}

void Engine::OnSiblingOrderChanged() {
    ++GameObject::structureVersion_;
}

void Engine::OnActiveSelfChanged(GameObject& object) {
    RefreshActivation(object);
}

void Engine::OnComponentAttached(Component& component) {
    ++GameObject::structureVersion_;
    component.sequence_ = nextSequence_++;
    // On an active object Awake, and OnEnable if the component is enabled, run inside this call;
    // Start waits for RunStarts.
    Reconcile(component);
}

void Engine::OnEnabledFlagChanged(Component& component) {
    ++GameObject::activationVersion_;
    Reconcile(component);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    // With a slash, the part before the first one names a root and the rest is looked up below it:
    // "Canvas/Menu/Play" passes "Menu/Play" to Find on each root called Canvas until one yields an
    // active object.
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name() == rootName) {
                if (Transform* found = root->Find(nameOrPath.substr(slash + 1));
                    found != nullptr && found->gameObject().activeInHierarchy()) {
                    return &found->gameObject();
                }
            }
        }
        return nullptr;
    }
    // Objects are kept in creation order, so the oldest active match wins; with no match the whole
    // list is walked.
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->name() == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

// --- Lifecycle ---------------------------------------------------------------------------

// Brings one component's lifecycle in line with its object's state and its enabled flag. Safe
// to call again from inside its own callbacks.
void Engine::Reconcile(Component& component) {
    GameObject& object = component.gameObject();
    // While under construction nothing may run; once marked for destruction, DestroyNow and
    // DestroyComponentNow make the last calls instead.
    if (component.pendingDestroy_ || object.underConstruction_) {
        return;
    }
    // Needs only an active object: a component that is switched off gets its Awake too. The flag
    // is set first, so a nested call cannot run Awake twice.
    if (object.activeInHierarchy_ && !component.awakened_) {
        component.awakened_ = true;
        Guarded(component, "Awake", [&component] { component.Awake(); });
    }
    // Worked out after Awake, which may have switched the component off, deactivated the object or
    // destroyed either.
    const bool shouldBeEnabled = object.activeInHierarchy_ && component.enabled_ &&
                                 component.awakened_ && !component.pendingDestroy_;
    if (shouldBeEnabled && !component.enabledState_) {
        component.enabledState_ = true;
        ++GameObject::activationVersion_;
        Guarded(component, "OnEnable", [&component] { component.OnEnable(); });
        // OnEnable may have undone its own enabling. A component that has started before ticks
        // again at once; otherwise RunStarts adds it after Start.
        if (component.enabledState_ && !component.pendingDestroy_) {
            if (component.started_) {
                AddTicks(component);
            } else {
                QueueStart(component);
            }
        }
    } else if (!shouldBeEnabled && component.enabledState_) {
        component.enabledState_ = false;
        ++GameObject::activationVersion_;
        RemoveTicks(component);
        Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

void Engine::RefreshActivation(GameObject& root) {
    if (root.underConstruction_) {
        return;
    }
    const Transform* parent = root.transform().parent();
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;

    // The whole subtree gets its new flags before the first callback, so callbacks see the settled
    // state. An object counts as active when it and all above it are: an inactive parent keeps a
    // child inactive whatever the child's own flag.
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    auto settle = [&](auto& self, GameObject& object, bool aboveActive) -> void {
        const bool active = aboveActive && object.activeSelf_;
        if (active != object.activeInHierarchy_) {
            object.activeInHierarchy_ = active;
            (active ? activated : deactivated).push_back(&object);
        }
        for (Transform* child : object.transform().children()) {
            self(self, child->gameObject(), active);
        }
    };
    settle(settle, root, parentActive);

    for (GameObject* object : deactivated) {
        for (const auto& component : object->components_) {
            Reconcile(*component);
            // Deactivating an object ends its components' routines; merely disabling a component
            // does not, and delayed calls stay scheduled in both cases.
            routines_.StopAll(component->id());
        }
    }

    // Collected first because Awake may attach components and so change the lists being walked.
    std::vector<Component*> waking;
    for (GameObject* object : activated) {
        for (const auto& component : object->components_) {
            waking.push_back(component.get());
        }
    }
    // Order counts across the whole subtree: a child's component with order -5 wakes before its
    // parent's with 10. Each gets Awake and OnEnable together before the next one's Awake.
    std::ranges::stable_sort(waking, [](const Component* a, const Component* b) {
        return a->type().executionOrder < b->type().executionOrder;
    });
    for (Component* component : waking) {
        Reconcile(*component);
    }
}

void Engine::QueueStart(Component& component) {
    if (!component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.id());
    }
}

void Engine::AddTicks(Component& component) {
    const TypeInfo& type = component.type();
    if (type.ticksUpdate) {
        updates_.Add(component);
    }
    if (type.ticksLateUpdate) {
        lateUpdates_.Add(component);
    }
    if (type.ticksFixedUpdate) {
        fixedUpdates_.Add(component);
    }
}

void Engine::RemoveTicks(Component& component) {
    // Called for components that were never listed too, so Remove has to accept those.
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    fixedUpdates_.Remove(component);
}

// --- Destruction -------------------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_) {
        return;
    }
    // The subtree stops ticking at once, while OnDisable and OnDestroy wait for FlushDestroyed. A
    // child marked here with its parent is not queued again by a Destroy of its own.
    MarkForDestroy(object);
    destroyQueue_.push_back(object.id());
}

void Engine::Destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    // Due on game time, so a time scale of 0 holds the destruction back.
    timedDestroys_.push_back({object.id(), time_.time() + delaySeconds});
}

void Engine::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy " +
                   component.gameObject().name() + " instead");
        return;
    }
    if (component.pendingDestroy_) {
        return;
    }
    // From here Reconcile ignores the component, so DestroyComponentNow has to call OnDisable
    // itself.
    component.pendingDestroy_ = true;
    RemoveTicks(component);
    destroyQueue_.push_back(component.id());
}

void Engine::MarkForDestroy(GameObject& object) {
    ForEachInSubtree(object, [this](GameObject& each) {
        each.pendingDestroy_ = true;
        for (const auto& component : each.components_) {
            component->pendingDestroy_ = true;
            RemoveTicks(*component);
        }
    });
}

void Engine::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        // Callbacks may call Destroy; swapping gives them an empty queue to fill, and the outer
        // loop takes it up in the same flush.
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* target = Object::Resolve(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*component);
            }
        }
    }
    if (!sweepPending_) {
        return;
    }
    // One sweep frees everything removed above; removed objects are already out of the tree.
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& object) { return object->removed_; });
    sweepPending_ = false;
}

void Engine::StopWorkOf(Component& component) {
    routines_.StopAll(component.id());
    delayedCalls_.CancelAll(component.id());
}

void Engine::DestroyNow(GameObject& root, Unlink unlink) {
    // Marks again, since roots from an unload or shutdown may not have passed through Destroy.
    MarkForDestroy(root);
    ++GameObject::structureVersion_;
    ++GameObject::activationVersion_;
    const std::vector<GameObject*> objects = Subtree(root);
    for (GameObject* object : objects) {
        for (const auto& component : object->components_) {
            if (component->enabledState_) {
                component->enabledState_ = false;
                Component& c = *component;
                Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
            }
            StopWorkOf(*component);
        }
    }
    // The whole subtree has been disabled before the first OnDestroy. Walking backwards puts
    // children before parents, so a parent has not had its own OnDestroy yet when its child's
    // runs.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        for (const auto& component : (*object)->components_) {
            if (component->awakened_) {
                Component& c = *component;
                Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
        }
    }
    Transform& transform = root.transform();
    if (transform.parent_ != nullptr) {
        std::erase(transform.parent_->children_, &transform);
    } else if (unlink == Unlink::Now) {
        std::erase(roots_, &transform);
    }
    for (GameObject* object : objects) {
        // The objects stay allocated until the sweep in FlushDestroyed; being inactive, they are
        // no longer found by Find or the tag searches.
        object->removed_ = true;
        object->activeInHierarchy_ = false;
    }
    sweepPending_ = true;
}

void Engine::DestroyComponentNow(Component& component) {
    ++GameObject::structureVersion_;
    ++GameObject::activationVersion_;
    if (component.enabledState_) {
        component.enabledState_ = false;
        Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    StopWorkOf(component);
    if (component.awakened_) {
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    GameObject& object = component.gameObject();
    if (component.type().listensToTriggers) {
        --object.triggerListeners_;
    }
    auto& components = object.components_;
    std::erase_if(components, [&component](const auto& each) { return each.get() == &component; });
}

void Engine::UnloadSceneObjects() {
    std::vector<GameObject*> unloading;
    for (Transform* root : roots_) {
        // Only the root's flag is asked; its children go or stay with it.
        if (!root->gameObject().keepAlive_) {
            unloading.push_back(&root->gameObject());
        }
    }
    DestroyRootsNow(unloading);
}

// Many roots at once: one sweep of the root list instead of one erase per root.
void Engine::DestroyRootsNow(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        if (!root->removed_) {
            DestroyNow(*root, Unlink::Later);
        }
    }
    // Has to come before FlushDestroyed, which frees the objects this test reads.
    std::erase_if(roots_, [](const Transform* root) { return root->gameObject().removed_; });
    FlushDestroyed();
}

std::vector<Component*> Engine::ComponentsOfActiveObjects() const {
    std::vector<Component*> found;
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components_) {
            found.push_back(component.get());
        }
    }
    return found;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_ || shutDown_) {
        return;
    }
    applicationPaused_ = paused;
    // Listeners may make or destroy objects; the list is taken first.
    for (Component* component : ComponentsOfActiveObjects()) {
        Guarded(*component, "OnApplicationPause",
                [component, paused] { component->OnApplicationPause(paused); });
    }
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Raised before any callback so that they can already tell the end has come; shutDown_ follows
    // only when no root is left.
    quitting_ = true;
    const std::vector<Component*> listeners = ComponentsOfActiveObjects();
    for (Component* component : listeners) {
        Guarded(*component, "OnApplicationQuit", [component] { component->OnApplicationQuit(); });
    }
    // Teardown callbacks may make new objects; keep going until none is left.
    while (!roots_.empty()) {
        std::vector<GameObject*> everything;
        // Takes every root, including those kept alive across scene loads.
        for (Transform* root : roots_) {
            everything.push_back(&root->gameObject());
        }
        DestroyRootsNow(everything);
    }
    shutDown_ = true;
}

}  // namespace engine

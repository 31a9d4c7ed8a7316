#pragma once

// Engine: owns the objects of the running scenes and runs the frame.
//
// One Step(dt) is one frame, in this order:
//   1. a scene load that has completed replaces the current scene (keep-alive objects stay);
//   2. physics: for each whole fixed step of scaled time, FixedUpdate callbacks, the systems'
//      physics step (the world and its trigger callbacks), then routines waiting for the next
//      physics step (no step runs at time scale 0);
//   3. the systems' input work; Start of every component enabled since the last frame, then
//      Update callbacks;
//   4. routines waiting for the next frame, for seconds of game time or for a condition; then
//      delayed and repeating calls that are due, in due order;
//   5. LateUpdate callbacks, then the systems' after-frame work;
//   6. routines waiting for the end of the frame;
//   7. objects destroyed during the frame are removed: OnDisable, then OnDestroy.
// Within each phase, lower execution orders run first, then creation order.
//
// Every callback runs inside a guard: an exception (a missing reference, say) is logged with the
// component and the callback, and the frame goes on.

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/DelayedCalls.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/TickList.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/routines/RoutineScheduler.h"

namespace engine {

namespace services {
class BuildSettings;
class KeyValueStore;
class UrlOpener;
}  // namespace services

class SceneManager;
class Resources;
class Template;

struct EngineOptions {
    // Holds build.json, scenes/ and resources/; empty for an engine without assets.
    std::filesystem::path assetsFolder;
    // The persistent store; an in-memory one when none is given.
    services::KeyValueStore* prefs = nullptr;
    // The build's settings; empty ones when none are given.
    const services::BuildSettings* settings = nullptr;
    // Where web addresses go; a recording opener when none is given.
    services::UrlOpener* urlOpener = nullptr;
    std::uint32_t seed = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running on this thread, or null.
    static Engine* Current();
    // Makes this the engine running on the calling thread, as building it does: one built on
    // another thread runs here from now on, and that thread must no longer use it.
    void RunOnThisThread();

    void Step(double deltaSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    services::KeyValueStore& prefs() { return *prefs_; }
    const services::BuildSettings& settings() const { return *settings_; }
    services::UrlOpener& urlOpener() { return *urlOpener_; }

    // The engine's system of type T; every engine has all of them (see EngineSystem.h).
    template <class T>
    T& System();

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Deferred to the end of the frame (or until the delay has passed in game time).
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, double delaySeconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only. A name may be a path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(IncludeInactive include = IncludeInactive::No) const;

    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    std::vector<Transform*>& RootTransforms() { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Tells every component the application is quitting, then tears every object down.
    void Shutdown();
    bool isQuitting() const { return quitting_; }
    // The game asked to quit: the runner ends the run after this frame and shuts down as usual.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The application went to the background (the window lost focus) or came back: components
    // on active objects hear OnApplicationPause once per change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // Used while scenes and templates are built: objects made this way get no lifecycle
    // callbacks until CompleteConstruction.
    GameObject& CreateUnderConstruction(std::string name, Transform* parent, int sceneIndex);
    void CompleteConstruction(const std::vector<GameObject*>& roots);
    // Destroys at once every object that is not kept alive (for a scene change).
    void UnloadSceneObjects();

    // Called by the object model.
    void OnParentChanged(GameObject& object);
    void OnSiblingOrderChanged();
    void OnActiveSelfChanged(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnEnabledFlagChanged(Component& component);
    void InvokeOperation(Component& target, const Operation& operation,
                         std::string_view operationName, const Value& argument);

private:
    template <class Callback>
    void Guarded(Component& component, std::string_view callback, Callback&& call);
    template <class Call>
    void Tick(TickList& list, std::string_view callback, Call&& call);
    void Reconcile(Component& component);
    void RefreshActivation(GameObject& object);
    void QueueStart(Component& component);
    void RunStarts();
    void AddTicks(Component& component);
    void RemoveTicks(Component& component);
    void RunPhysicsSteps();
    void RunDelayedCalls();
    void RunTimedDestroys();
    void MarkForDestroy(GameObject& object);
    void FlushDestroyed();
    enum class Unlink : bool { Now, Later };
    void DestroyNow(GameObject& object, Unlink unlink = Unlink::Now);
    void DestroyRootsNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& component);
    void StopWorkOf(Component& component);
    std::vector<Component*> ComponentsOfActiveObjects() const;

    static Engine*& CurrentSlot();
    // Makes every system, in slot order (defined with the systems, in EngineSystems.cpp).
    void CreateSystems();

    Time time_;
    RoutineScheduler routines_{time_};
    DelayedCalls delayedCalls_;
    TickList updates_{TickPhase::Update};
    TickList lateUpdates_{TickPhase::LateUpdate};
    TickList fixedUpdates_{TickPhase::FixedUpdate};

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    struct TimedDestroy {
        ObjectId object;
        double dueTime;
    };
    std::vector<TimedDestroy> timedDestroys_;

    // Systems outlive every object: the destructor's Shutdown removes the objects first.
    std::array<std::unique_ptr<EngineSystem>, kSystemCount> systems_;
    std::unique_ptr<services::KeyValueStore> ownedPrefs_;
    services::KeyValueStore* prefs_ = nullptr;
    std::unique_ptr<services::BuildSettings> ownedSettings_;
    const services::BuildSettings* settings_ = nullptr;
    std::unique_ptr<services::UrlOpener> ownedUrlOpener_;
    services::UrlOpener* urlOpener_ = nullptr;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;

    double physicsAccumulator_ = 0.0;
    std::uint64_t nextSequence_ = 1;
    bool sweepPending_ = false;
    bool quitting_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool applicationPaused_ = false;
};

template <class T>
T& Engine::System() {
    static_assert(std::is_base_of_v<EngineSystem, T>, "System takes an EngineSystem type");
    EngineSystem* system = systems_[static_cast<std::size_t>(T::kSlot)].get();
    if (system == nullptr) {
        // Only a system's constructor can get here, asking for one made after it.
        std::terminate();
    }
    return static_cast<T&>(*system);
}

template <class T>
T* Engine::FindObjectOfType(IncludeInactive include) const {
    for (const auto& object : objects_) {
        if (object->removed_ || (include == IncludeInactive::No && !object->activeInHierarchy())) {
            continue;
        }
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(IncludeInactive include) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->removed_ || (include == IncludeInactive::No && !object->activeInHierarchy())) {
            continue;
        }
        for (T* match : object->GetComponents<T>()) {
            found.push_back(match);
        }
    }
    return found;
}

}  // namespace engine

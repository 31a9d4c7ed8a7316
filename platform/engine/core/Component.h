#pragma once

// Component: a piece of behaviour or data attached to a GameObject.
//
// The engine drives every component through one lifecycle (see Engine.h for the frame):
//   Awake       once, when its object is first active in the hierarchy
//   OnEnable    each time it becomes enabled and active
//   Start       once, before its first Update, in the frame after it was first enabled
//   FixedUpdate every physics step; Update and LateUpdate every frame
//   OnDisable   each time it stops being enabled and active (also before destruction)
//   OnDestroy   once, when it is removed; only if Awake ran
// A type takes part in the per-frame phases only if it overrides their callback.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/ComponentPool.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/TypeInfo.h"

namespace engine {

class Collider;
class Engine;
class FieldVisitor;
class GameObject;
class Time;
class Transform;
class TickList;

// Where a component sits in one tick list: its execution order's bucket and its index there.
struct TickSlot {
    static constexpr std::uint32_t kUnlisted = 0xffffffffU;
    static constexpr std::uint32_t kPending = 0xfffffffeU;
    std::int32_t order = 0;
    std::uint32_t index = kUnlisted;
};

enum class TickPhase : std::uint8_t { Update, LateUpdate, FixedUpdate, Count };

class Component : public Object {
public:
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ComponentPool::Release(memory, size);
    }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }
    const TypeInfo& type() const { return *type_; }

    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Plain components are always enabled; behaviours can be switched off.
    bool enabled() const { return enabled_; }
    bool isActiveAndEnabled() const { return enabledState_; }

    std::string Description() const override;

    // Declares the settings that scene data, templates and debug views see.
    virtual void Fields(FieldVisitor& visitor);

    template <class T>
    T* GetComponent() const;

    // Lifecycle callbacks, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Another collider entered or left a trigger of this object (or this object's collider
    // entered or left another's trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // The pointer's ray from the main camera moved onto or off this object's collider, or the
    // pointer was pressed or released over it.
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

protected:
    Component() = default;
    void SetEnabledFlag(bool enabled);
    const Time& clock() const { return *time_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class TickList;
    friend class SceneBuilder;

    void AttachTo(GameObject& object, Engine& engine, const TypeInfo& type);

    // Cached at attach time: per-frame code reaches its engine and clock without a hop.
    GameObject* gameObject_ = nullptr;
    Engine* engine_ = nullptr;
    const Time* time_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    TickSlot tickSlots_[static_cast<int>(TickPhase::Count)];
};

}  // namespace engine

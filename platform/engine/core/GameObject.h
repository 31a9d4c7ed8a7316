#pragma once

// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and any
// number of components. Objects are made and destroyed through the Engine; nothing is freed by
// hand. An object marked for destruction keeps answering until the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/Value.h"

namespace engine {

enum class IncludeInactive : bool { No = false, Yes = true };
enum class SendMessageOptions : bool { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() const { return *transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        ++layerVersion_;
    }
    // Goes up whenever any object's layer is set, so watchers can tell that none has changed.
    static std::uint64_t layerVersion() { return layerVersion_; }
    // Goes up whenever a component is added or removed or an object changes parent, its place
    // among its siblings or is destroyed, so code that keeps links to the components around an
    // object, or lists of them in hierarchy order, knows when to look again.
    static std::uint64_t structureVersion() { return structureVersion_; }
    // Goes up whenever a component's enabled flag is set or it becomes enabled and active or
    // stops being so (its object activated, deactivated or destroyed).
    static std::uint64_t activationVersion() { return activationVersion_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Marked for destruction at the end of this frame.
    bool isDestroying() const { return pendingDestroy_; }
    // Kept across scene loads.
    bool keepAlive() const { return keepAlive_; }
    int sceneIndex() const { return sceneIndex_; }

    template <class T>
    T& AddComponent();
    // Null (with a log line) when the type is not a component that can be made by name.
    Component* AddComponent(const TypeInfo& type);

    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // A component here has its own trigger callbacks.
    bool listensToTriggers() const { return triggerListeners_ > 0; }

    // Calls the named operation on every component that has it.
    void SendMessage(std::string_view operation, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    std::string Description() const override;

private:
    friend class Engine;

    Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    template <class T, class Visit>
    void VisitSubtree(IncludeInactive include, Visit&& visit) const;

    Engine& engine_;
    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint32_t triggerListeners_ = 0;
    static inline std::uint64_t layerVersion_ = 0;
    static inline std::uint64_t structureVersion_ = 0;
    static inline std::uint64_t activationVersion_ = 0;
    int sceneIndex_ = -1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool keepAlive_ = false;
    // Out of the tree, its callbacks done; freed at the end of the destroy pass.
    bool removed_ = false;
    // Set while a scene or template is being built: no lifecycle until it is complete.
    bool underConstruction_ = false;
};

}  // namespace engine

#include "platform/engine/core/GameObject.inl"

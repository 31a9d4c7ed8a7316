/*
 * Implements an object as a list that owns its components, starting with the Transform made in the
 * constructor. Later additions pass through Attach, which ties the component to the object and
 * engine, stores it, then notifies the engine. Lookups and messages walk that list in order, and
 * activation changes are handed to the engine.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/log/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    // The Transform bypasses Attach, so no OnComponentAttached call is made for it.
    transform->AttachTo(*this, engine, TypeOf<Transform>());
    components_.push_back(std::move(transform));
}

// Components go first and in reverse, so none outlives the object it points back at.
GameObject::~GameObject() {
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_.OnActiveSelfChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& attached = *component;
    attached.AttachTo(*this, engine_, type);
    if (type.listensToTriggers) {
        ++triggerListeners_;
    }
    // Stored before the engine is told, so GetComponent can already find it during that call; the
    // move leaves `attached` valid.
    components_.push_back(std::move(component));
    engine_.OnComponentAttached(attached);
    return attached;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.createComponent == nullptr) {
        Log::Error("Cannot add " + type.name + " to " + name() + ": not a component type");
        return nullptr;
    }
    return &Attach(type.createComponent(), type);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (type.IsInstance(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view operation, const Value& argument,
                             SendMessageOptions options) {
    // Receivers are collected first because an operation may change components_ and invalidate a
    // running iteration. A component added meanwhile misses this message, and one whose Ref has
    // become null is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : components_) {
        if (component->type().operations.Find(operation) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    // Without RequireReceiver, a message nobody handles is dropped silently.
    if (receivers.empty() && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(operation) + " has no receiver! (" + name() + ")");
        return;
    }
    for (const Ref<Component>& receiver : receivers) {
        if (Component* component = receiver.get()) {
            engine_.InvokeOperation(*component, *component->type().operations.Find(operation),
                                    operation, argument);
        }
    }
}

std::string GameObject::Description() const {
    return name() + " (GameObject)";
}

}  // namespace engine

#pragma once

// Template members of GameObject and Component.

#include "platform/engine/core/TypeOf.h"

namespace engine {

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    return static_cast<T&>(Attach(std::make_unique<T>(), TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T, class Visit>
void GameObject::VisitSubtree(IncludeInactive include, Visit&& visit) const {
    if (include == IncludeInactive::No && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            if (!visit(*match)) {
                return;
            }
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().VisitSubtree<T>(include, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(IncludeInactive include) const {
    T* found = nullptr;
    VisitSubtree<T>(include, [&found](T& match) {
        if (found == nullptr) {
            found = &match;
        }
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(IncludeInactive include) const {
    std::vector<T*> found;
    VisitSubtree<T>(include, [&found](T& match) {
        found.push_back(&match);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (T* match = t->gameObject().GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine

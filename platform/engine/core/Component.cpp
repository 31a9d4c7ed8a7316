/*
 * Ties a component to its object, engine, clock and type in AttachTo, and answers name and tag
 * from the object. The accessors dereference those pointers unchecked, so AttachTo has to come
 * before any use of them.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::AttachTo(GameObject& object, Engine& engine, const TypeInfo& type) {
    gameObject_ = &object;
    engine_ = &engine;
    time_ = &engine.time();
    type_ = &type;
}

const std::string& Component::name() const {
    return gameObject_->name();
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

std::string Component::Description() const {
    return name() + " (" + type().name + ")";
}

void Component::Fields(FieldVisitor& /*visitor*/) {
}

void Component::SetEnabledFlag(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the engine is told, because its Reconcile reads the flag.
    enabled_ = enabled;
    engine().OnEnabledFlagChanged(*this);
}

}  // namespace engine

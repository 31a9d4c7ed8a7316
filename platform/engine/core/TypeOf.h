/*
 * Builds one record per type by asking the compiler what T derives from, overrides and offers,
 * then keeps it in a static that later calls share. TypeOf gives read-only access to that static,
 * SetExecutionOrder changes it in place, and RegisterType also enters it in the registry. TypeOf
 * alone does not make a type findable by name.
 */
#pragma once

// TypeOf<T>(): the run-time type record of an engine object type, built on first use.

#include <memory>
#include <type_traits>

#include "platform/engine/core/Asset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/TypeInfo.h"

namespace engine {

namespace detail {

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    info.name = ReadableTypeName(typeid(T));
    info.isInstance = [](const Object& object) {
        if constexpr (std::is_same_v<T, Object>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    };
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        // The type of a member pointer names the class that declares the function. It matches
        // Component's while T merely inherits Update, and differs once T or a base in between
        // declares its own. The three checks below work the same way.
        info.ticksUpdate = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        info.ticksLateUpdate =
            !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
        info.ticksFixedUpdate =
            !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
        info.listensToTriggers =
            !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
            !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>;
        // An abstract type, or one without a default constructor, keeps a null factory, so callers
        // must test createComponent before using it.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.createComponent = []() -> std::unique_ptr<Component> {
                return std::make_unique<T>();
            };
        }
    }
    if constexpr (std::is_base_of_v<Asset, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    }
    // Operations and Members are optional: a type without the static function simply keeps an
    // empty table.
    if constexpr (requires(OperationTable & table) { T::Operations(table); }) {
        T::Operations(info.operations);
    }
    if constexpr (requires(MemberTable & table) { T::Members(table); }) {
        T::Members(info.members);
    }
    return info;
}

template <class T>
TypeInfo& MutableTypeOf() {
    // Initialised once, even with several threads calling. The address stays the same, so a later
    // change of execution order shows through pointers already in the registry.
    static TypeInfo info = MakeTypeInfo<T>();
    return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    return detail::MutableTypeOf<T>();
}

// Makes T known by its name to scene files and calls by name.
template <class T>
const TypeInfo& RegisterType() {
    const TypeInfo& info = TypeOf<T>();
    TypeRegistry::Add(info);
    return info;
}

// Lower orders run first within each phase of the frame.
template <class T>
void SetExecutionOrder(int order) {
    detail::MutableTypeOf<T>().executionOrder = order;
}

}  // namespace engine

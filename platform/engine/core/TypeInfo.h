#pragma once

// Run-time type information for engine objects: the name scene files use, how to make one,
// which per-frame phases the type takes part in, its execution order, its operations and the
// members it lets code read by name.
// TypeOf<T>() (TypeOf.h) builds the record on first use; TypeRegistry finds it by name.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Members.h"
#include "platform/engine/core/Operations.h"

namespace engine {

class Object;
class Component;
class Asset;

struct TypeInfo {
    std::string name;
    bool (*isInstance)(const Object&) = nullptr;
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    std::unique_ptr<Asset> (*createAsset)() = nullptr;
    bool isComponent = false;
    bool ticksUpdate = false;
    bool ticksLateUpdate = false;
    bool ticksFixedUpdate = false;
    // Has its own OnTriggerEnter or OnTriggerExit.
    bool listensToTriggers = false;
    // Lower values run first within each phase of the frame.
    int executionOrder = 0;
    OperationTable operations;
    MemberTable members;

    bool IsInstance(const Object& object) const { return isInstance(object); }
};

// "engine::Transform" -> "Transform", "TG::GameManager" -> "TG.GameManager".
std::string ReadableTypeName(const std::type_info& type);
std::string TypeNameOf(const Object& object);

class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine

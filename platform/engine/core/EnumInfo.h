#pragma once

// Run-time records of enumerations: the type's readable name and its members' names in value
// order. An enumeration is known once it is registered, next to where its names are kept:
//
//     engine::RegisterEnum<PrimitiveType>(kPrimitiveNames);

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/core/TypeInfo.h"

namespace engine {

struct EnumInfo {
    std::string name;
    std::vector<std::string> members;
};

class EnumRegistry {
public:
    // A second registration of a name replaces the first.
    static const EnumInfo& Add(EnumInfo info);
    static const EnumInfo* Find(std::string_view name);
};

template <class E>
const EnumInfo& RegisterEnum(std::span<const std::string_view> members) {
    static_assert(std::is_enum_v<E>, "RegisterEnum takes an enumeration");
    EnumInfo info{ReadableTypeName(typeid(E)), {}};
    info.members.assign(members.begin(), members.end());
    return EnumRegistry::Add(std::move(info));
}

// Null until E is registered.
template <class E>
const EnumInfo* EnumOf() {
    return EnumRegistry::Find(ReadableTypeName(typeid(E)));
}

}  // namespace engine

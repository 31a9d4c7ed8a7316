/*
 * Finds registered types by name and reads their members by name, so callers need no compile-time
 * link to the type. GetFieldValue builds on GetTypeByString and, for a method, calls itself once
 * more to get the object to run on.
 */
#include "platform/engine/core/Object.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

constexpr std::string_view k_InstanceMember = "afInstance";

// "BrimoSDKSlim.AnalyticsManager" -> "AnalyticsManager".
std::string_view SimpleName(std::string_view fullName) {
    // A name without a dot is returned whole. The result is a view into the argument and must not
    // outlive it.
    const std::size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

// The order of the names is a priority: the first one registered wins and later ones are not
// looked up. An empty list gives null.
const engine::TypeInfo* Utils::GetTypeByString(std::span<const std::string> i_TypeNames) {
    // The game is one code module: its registry is searched once, name by name.
    for (const std::string& name : i_TypeNames) {
        if (const engine::TypeInfo* type = engine::TypeRegistry::Find(name)) {
            return type;
        }
    }
    return nullptr;
}

bool Utils::TypeExists(std::span<const std::string> i_TypeNames) {
    return GetTypeByString(i_TypeNames) != nullptr;
}

const engine::TypeInfo* Utils::GetTypeByName(std::string_view i_TypeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(i_TypeName);
    if (type != nullptr) {
        engine::Log::Error(SimpleName(type->name));
    }
    return type;
}

// Tries a static property, then a static field, then a method, so a property hides a field of the
// same name. An unknown type is logged, but a member found in none of the three gives nothing
// silently.
std::optional<engine::MemberValue> Utils::GetFieldValue(std::string_view i_TypeName,
                                                        std::string_view i_FieldName) {
    const std::string name(i_TypeName);
    // Wraps the single name as a span of one element; name has to stay alive during the call.
    const engine::TypeInfo* type = GetTypeByString(std::span<const std::string>(&name, 1));
    if (type == nullptr) {
        engine::Log::Error("GetFieldValue(): can't find type: " + name +
                           " field: " + std::string(i_FieldName));
        return std::nullopt;
    }
    const engine::MemberTable& members = type->members;
    if (members.HasStaticProperty(i_FieldName)) {
        return members.ReadStaticProperty(i_FieldName);
    }
    if (members.HasStaticField(i_FieldName)) {
        return members.ReadStaticField(i_FieldName);
    }
    if (!members.HasMethod(i_FieldName)) {
        return std::nullopt;
    }
    const std::optional<engine::MemberValue> instance = GetFieldValue(type->name, k_InstanceMember);
    // Null covers three cases: no instance value, a value that is not an object reference, and a
    // reference whose object is gone.
    const auto* handle = instance ? std::get_if<engine::Ref<engine::Object>>(&*instance) : nullptr;
    engine::Object* target = handle != nullptr ? handle->get() : nullptr;
    if (target == nullptr) {
        // A method needs the object to run on.
        engine::Log::Error("GetFieldValue(): " + type->name + " has no " +
                           std::string(k_InstanceMember) + " to call " + std::string(i_FieldName) +
                           " on");
        return std::nullopt;
    }
    return members.CallMethod(i_FieldName, *target);
}

}  // namespace BrimoSDKSlim

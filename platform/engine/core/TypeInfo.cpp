/*
 * Turns C++ type names into the dotted names that types are looked up by, and keeps one map from
 * name to type record for the whole program. The map stores only addresses, so a record passed to
 * Add must outlive its entry; RegisterType meets this by passing a static one.
 */
#include "platform/engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "platform/engine/core/Object.h"

namespace engine {
namespace {

// Built on the first call, so types can register during static initialisation in any order. The
// transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's contract
    constexpr std::string_view kEnginePrefix = "engine::";
    if (name.starts_with(kEnginePrefix)) {
        name.erase(0, kEnginePrefix.size());
    }
    // Joins each "::" pair into one dot and copies a lone ':' unchanged.
    std::string readable;
    readable.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            readable += '.';
            ++i;
        } else {
            readable += name[i];
        }
    }
    return readable;
}

std::string TypeNameOf(const Object& object) {
    return ReadableTypeName(typeid(object));
}

void TypeRegistry::Add(const TypeInfo& type) {
    // A later record with the same name replaces the earlier one.
    Registry()[type.name] = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& entry : Registry()) {
        all.push_back(entry.second);
    }
    return all;
}

}  // namespace engine

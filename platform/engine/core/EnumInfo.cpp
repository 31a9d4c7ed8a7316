/*
 * Keeps enumeration records in one process-wide map keyed by type name, for lookup at run time.
 */
#include "platform/engine/core/EnumInfo.h"

#include <map>
#include <memory>

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<EnumInfo>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<EnumInfo>, std::less<>> registry;
    return registry;
}

}  // namespace

const EnumInfo& EnumRegistry::Add(EnumInfo info) {
    auto& slot = Registry()[info.name];
    // A repeated name overwrites the existing record in place, so references from earlier calls
    // stay valid and show the new members.
    if (slot == nullptr) {
        slot = std::make_unique<EnumInfo>(std::move(info));
    } else {
        *slot = std::move(info);
    }
    return *slot;
}

const EnumInfo* EnumRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

}  // namespace engine

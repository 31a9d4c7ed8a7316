/*
 * Turns a stored enum setting, spelled as a name or an index, into an index into the caller's name
 * table. Bad input is logged with the place it came from and gives no value, so NamedEnumField
 * leaves the setting as it was.
 */
#include "platform/engine/render/NamedEnumField.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace engine {

namespace {

std::string Listed(std::span<const std::string_view> names) {
    std::string text;
    for (std::string_view name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

// A component is located by its object's hierarchy path; any other object by its type, plus its
// name if it is an asset.
std::string Where(const Object& owner, std::string_view field) {
    const std::string type = TypeNameOf(owner);
    if (const auto* component = dynamic_cast<const Component*>(&owner)) {
        return component->transform().HierarchyPath() + ": " + type + "." + std::string(field);
    }
    const auto* asset = dynamic_cast<const Asset*>(&owner);
    return type + (asset != nullptr ? " " + asset->name() : std::string()) + ": " +
           std::string(field);
}

}  // namespace

std::optional<int> ParseEnumValue(const Value& stored, std::span<const std::string_view> names,
                                  const Object& owner, std::string_view field) {
    if (std::holds_alternative<std::monostate>(stored)) {
        return std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&stored)) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The match is exact, case included, and the position found becomes the enum value, so
            // tables must list names in enumerator order.
            if (names[i] == *text) {
                return static_cast<int>(i);
            }
        }
    } else if (const auto* number = std::get_if<int>(&stored)) {
        // The sign is tested first because -1 cast to size_t would be huge. With three names, 0 to
        // 2 pass and 3 is logged.
        if (*number >= 0 && static_cast<std::size_t>(*number) < names.size()) {
            return *number;
        }
    }
    Log::Error(Where(owner, field) + ": " + ToString(stored) + " is not one of " + Listed(names));
    return std::nullopt;
}

}  // namespace engine

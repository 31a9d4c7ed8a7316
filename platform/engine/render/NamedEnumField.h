#pragma once

// Enum settings that scene data spells by name ("Spot", "Transparent"); the value's index is
// accepted too, as the engine's other enum fields travel as ints.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

// The index of the stored name or number, or nullopt (logged with the owner and the field)
// when it is not one of `names`. Nothing stored gives nullopt without a log line.
std::optional<int> ParseEnumValue(const Value& stored, std::span<const std::string_view> names,
                                  const Object& owner, std::string_view field);

template <class E, std::size_t N>
void NamedEnumField(FieldVisitor& visitor, std::string_view field, E& value,
                    const std::array<std::string_view, N>& names, const Object& owner) {
    const auto index = static_cast<std::size_t>(value);
    Value stored = index < N ? Value(std::string(names[index])) : Value(static_cast<int>(index));
    visitor.Field(field, stored);
    if (auto parsed = ParseEnumValue(stored, names, owner, field)) {
        value = static_cast<E>(*parsed);
    }
}

}  // namespace engine

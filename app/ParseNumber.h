#pragma once

// A number written as the whole of a text (a setting, a command-line value): nothing before it,
// nothing after it. Null for anything else, the empty text included.

#include <charconv>
#include <optional>
#include <string_view>

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

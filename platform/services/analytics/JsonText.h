#pragma once

// Writing small JSON texts directly into a string: the main thread builds an event in a few
// hundred nanoseconds this way, where a JSON object tree would take microseconds.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::services {

// Appends text as a quoted JSON string. False (and nothing appended) when text is not UTF-8.
bool AppendJsonString(std::string& out, std::string_view text);
// Appends "name":"text". False when text is not UTF-8.
bool AppendJsonField(std::string& out, std::string_view name, std::string_view text);
void AppendJsonField(std::string& out, std::string_view name, std::int64_t number);
// Finite numbers only; the shortest text that reads back as the same double.
void AppendJsonField(std::string& out, std::string_view name, double number);

bool IsUtf8(std::string_view text);
// The longest prefix of at most maxBytes that does not cut a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace engine::services

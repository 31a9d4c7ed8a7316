/*
 * Measures the nesting in one pass over the text before the parser sees it, then turns a parser
 * exception into an error text.
 */
#include "platform/services/JsonText.h"

namespace engine::services {
namespace {

// Counts brackets outside strings; enough to refuse deep text before the parser builds it.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash shields the character after it, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 128th open bracket passes and the 129th is refused.
            if (++depth > kMaxJsonDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the count below zero, but the parser rejects such
            // text at the first of them.
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    if (NestsTooDeep(text)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& problem) {
        error = std::string("not valid JSON: ") + problem.what();
        return std::nullopt;
    }
}

}  // namespace engine::services

/*
 * Words argument kinds and logs a value that does not fit its operation; the wrapper made by
 * OperationTable::Add then returns without calling the method.
 */
#include "platform/engine/core/Operations.h"

#include "platform/engine/log/Log.h"

namespace engine {

std::string_view ToString(ArgumentKind kind) {
    // Each text brings its own article, giving "takes a float argument" or "takes no argument".
    switch (kind) {
        case ArgumentKind::None:
            return "no";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
    }
    return "no";
}

void detail::ReportArgumentMismatch(std::string_view operation, ArgumentKind expected,
                                    const Value& given) {
    Log::Error("Operation " + std::string(operation) + " takes " + std::string(ToString(expected)) +
               " argument, not " + ToString(given));
}

}  // namespace engine

/*
 * Logs the bad index as an error; using index 0 instead is up to the caller.
 */
#include "platform/engine/math/IndexError.h"

#include <string>

#include "platform/engine/log/Log.h"

namespace engine::detail {

void LogBadIndex(const char* typeName, int index) {
    Log::Error(std::string(typeName) + " index " + std::to_string(index) +
               " is out of range, using 0");
}

}  // namespace engine::detail

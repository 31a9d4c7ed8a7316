#pragma once

// Shared by the component indexers: an index past the end is logged instead of reading past the
// object.

namespace engine::detail {

void LogBadIndex(const char* typeName, int index);

}  // namespace engine::detail

#pragma once

#include <string_view>

namespace engine {

// The id of an animation parameter, state or tag name: 32-bit FNV-1a of its bytes, the same in
// every build and on every platform.
int AnimatorHash(std::string_view name);

}  // namespace engine

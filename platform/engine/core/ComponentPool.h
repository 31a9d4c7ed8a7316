#pragma once

// Memory for components: components of the same size live side by side in large blocks, so
// the per-frame walk over many components of one type reads memory in order instead of
// hopping across the heap. Sanitizer builds use the plain heap, so every use after free stays
// visible there. Main thread only.

#include <cstddef>

namespace engine {

class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
};

}  // namespace engine

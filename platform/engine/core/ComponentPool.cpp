/*
 * Serves component memory from one size class per multiple of the granule: a freed slot first,
 * else the next piece of the class's current block. Requests above 1024 bytes, and all requests in
 * address-sanitized builds, go to the plain heap.
 */
#include "platform/engine/core/ComponentPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

// GCC names an address-sanitized build one way, clang the other.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Slots are multiples of the strictest standard alignment, so each one suits any ordinarily
// aligned type.
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kLargestPooled / kGranule + 1> classes;
    // Blocks are kept for the whole run: freed slots are reused by later components.
    std::vector<std::unique_ptr<std::byte[]>> blocks;

    void* Take(std::size_t rounded) {
        SizeClass& sizeClass = classes[rounded / kGranule];
        if (FreeSlot* slot = sizeClass.free) {
            sizeClass.free = slot->next;
            return slot;
        }
        // The end of a block that is too short for a slot is given up: with 48-byte slots a block
        // holds 1365 and 16 bytes stay unused.
        if (sizeClass.next == nullptr || sizeClass.next + rounded > sizeClass.end) {
            blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));
            sizeClass.next = blocks.back().get();
            sizeClass.end = sizeClass.next + kBlockBytes;
        }
        void* memory = sizeClass.next;
        sizeClass.next += rounded;
        return memory;
    }

    void Give(void* memory, std::size_t rounded) {
        SizeClass& sizeClass = classes[rounded / kGranule];
        sizeClass.free = new (memory) FreeSlot{sizeClass.free};
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::size_t Rounded(std::size_t size) {
    // Rounds up: with a granule of 16, 40 becomes 48 and 48 stays.
    return (size + kGranule - 1) / kGranule * kGranule;
}

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (!kPooled || size > kLargestPooled) {
        return ::operator new(size);
    }
    return ThePool().Take(Rounded(size));
}

// The size must be the one given to Allocate, since it alone picks heap or pool and the size
// class.
void ComponentPool::Release(void* memory, std::size_t size) noexcept {
    if (!kPooled || size > kLargestPooled) {
        ::operator delete(memory, size);
        return;
    }
    ThePool().Give(memory, Rounded(size));
}

}  // namespace engine

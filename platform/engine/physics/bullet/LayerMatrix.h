#pragma once

// Which layers collide with which: all of them until told otherwise.

#include <array>
#include <bit>
#include <cstdint>

namespace engine::physics {

class LayerMatrix {
public:
    LayerMatrix() { collides_.fill(~0U); }

    void Set(int a, int b, bool collide) {
        const std::uint32_t bitA = 1U << static_cast<unsigned>(a);
        const std::uint32_t bitB = 1U << static_cast<unsigned>(b);
        auto& rowA = collides_[static_cast<std::size_t>(a)];
        auto& rowB = collides_[static_cast<std::size_t>(b)];
        rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
        rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
    }

    bool Collide(int a, int b) const {
        return (collides_[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b) & 1U) != 0;
    }

    // True when some layer of the first set collides with some layer of the second.
    bool AnyCollide(std::uint32_t layersA, std::uint32_t layersB) const {
        while (layersA != 0) {
            const int layer = std::countr_zero(layersA);
            if ((collides_[static_cast<std::size_t>(layer)] & layersB) != 0) {
                return true;
            }
            layersA &= layersA - 1;
        }
        return false;
    }

private:
    std::array<std::uint32_t, 32> collides_{};
};

}  // namespace engine::physics

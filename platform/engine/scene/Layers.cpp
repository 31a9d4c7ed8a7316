/*
 * Keeps one process-wide table of layer names that SetNames rebuilds and the lookups read; a
 * slot's index is its layer number and an empty string marks an unnamed slot.
 */
#include "platform/engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}

}  // namespace

void Layers::SetNames(const std::vector<std::string>& names) {
    auto& table = Names();
    table.fill({});
    // Slot 0 keeps this name when the list is empty or starts with a blank entry.
    table[0] = "Default";
    for (std::size_t i = 0; i < names.size() && i < table.size(); ++i) {
        if (!names[i].empty()) {
            table[i] = names[i];
        }
    }
}

int Layers::NameToLayer(std::string_view name) {
    const auto& table = Names();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Without the empty test, looking up "" would match the first unnamed slot.
        if (!table[i].empty() && table[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Names without a layer add no bit; layers 0 and 3 give 1 | 8 = 9.
            mask |= 1 << layer;
        }
    }
    return mask;
}

}  // namespace engine

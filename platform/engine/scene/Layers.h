#pragma once

// The 32 object layers by name, as the build settings list them ("Default" is layer 0).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    static void SetNames(const std::vector<std::string>& names);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine

// The house ads' seed from the build's settings: a fixed one only when it reads as one, so a bad
// value cannot give every install the same fills.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/HouseAdSettings.h"

namespace {

constexpr std::uint64_t kRunSeed = 7;

struct SeedCase {
    std::optional<std::string> setting;
    std::uint64_t expected;
};

TEST(HouseAdSettings, FillsFollowTheRunSeedUnlessTheSettingsFixOne) {
    const SeedCase cases[] = {
        {std::nullopt, kRunSeed}, {"42", 42}, {"0", 0}, {"-1", kRunSeed}, {"soon", kRunSeed},
    };
    for (const SeedCase& each : cases) {
        engine::services::BuildSettings settings;
        if (each.setting) {
            settings.Set("ads.seed", *each.setting);
        }
        EXPECT_EQ(HouseAdConfigFrom(settings, kRunSeed).seed, each.expected)
            << each.setting.value_or("(none)");
    }
}

}  // namespace

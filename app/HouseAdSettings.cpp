/*
 * Builds the house-ad configuration by laying the build's settings over the defaults of a fresh
 * config. Each Read helper takes the field by reference and writes it only when the key is present
 * and its text parses, so the value already there serves as the fallback. Text that does not parse
 * goes through Refused, which logs the key and changes nothing.
 */
#include "app/HouseAdSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ParseNumber.h"
#include "platform/engine/log/Log.h"

namespace {

void Refused(std::string_view key, std::string_view wanted) {
    engine::Log::Warning("Setting " + std::string(key) + " is not " + std::string(wanted) +
                         "; the house ads keep their default");
}

void ReadNumber(const engine::services::BuildSettings& settings, std::string_view key,
                double& value) {
    if (!settings.Has(key)) {
        return;
    }
    if (const auto read = ParseNumber<double>(settings.GetString(key))) {
        value = *read;  // Checked() replaces what is out of range.
    } else {
        Refused(key, "a number");
    }
}

void ReadFlag(const engine::services::BuildSettings& settings, std::string_view key, bool& value) {
    if (!settings.Has(key)) {
        return;
    }
    const std::string& text = settings.GetString(key);
    // The match is exact: "True" or "1" is refused and the flag stays as it was.
    if (text == "true" || text == "false") {
        value = text == "true";
    } else {
        Refused(key, "true or false");
    }
}

void ReadSeed(const engine::services::BuildSettings& settings, std::string_view key,
              std::uint64_t& value) {
    if (!settings.Has(key)) {
        return;
    }
    // An unsigned parse takes no sign, so "-1" is refused, as is a number too large for 64 bits.
    if (const auto read = ParseNumber<std::uint64_t>(settings.GetString(key))) {
        value = *read;
    } else {
        Refused(key, "a whole number of 0 or more");
    }
}

// Empty pieces are dropped and spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives "a"
// and " b".
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no comma left, find returns npos, which min turns into the end of the text, so the
        // last name is cut like the others.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            names.push_back(text.substr(start, comma - start));
        }
        // After the last name this is size + 1, which ends the loop.
        start = comma + 1;
    }
    return names;
}

}  // namespace

engine::services::HouseAdConfig HouseAdConfigFrom(const engine::services::BuildSettings& settings,
                                                  std::uint64_t seed) {
    engine::services::HouseAdConfig config;
    // Set before ReadSeed, so a missing or refused "ads.seed" leaves the run's own seed in place.
    config.seed = seed;
    ReadFlag(settings, "ads.testMode", config.testMode);
    ReadSeed(settings, "ads.seed", config.seed);
    ReadNumber(settings, "ads.fillRate", config.fillRate);
    ReadNumber(settings, "ads.minLoadSeconds", config.minLoadSeconds);
    ReadNumber(settings, "ads.maxLoadSeconds", config.maxLoadSeconds);
    ReadNumber(settings, "ads.showFailureRate", config.showFailureRate);
    ReadNumber(settings, "ads.rewardedSeconds", config.rewardedSeconds);
    ReadNumber(settings, "ads.interstitialCloseSeconds", config.interstitialCloseSeconds);
    // A key that is present but empty replaces the default names with an empty list; only a
    // missing key keeps them.
    if (settings.Has("ads.icons")) {
        config.iconNames = SplitNames(settings.GetString("ads.icons"));
    }
    return config;
}

#pragma once

// A bought ads-free period as the save keeps it: the days, and the moment of purchase as the
// decimal text of a 64-bit tick count (100 ns since 0001-01-01, in UTC, its top bit marking a
// local time, so the text is negative). Saves rely on this form.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using WallClock = std::chrono::system_clock;

std::string ToStoredTime(WallClock::time_point moment);
// Empty for a text that is not such a tick count.
std::optional<WallClock::time_point> FromStoredTime(std::string_view text);

// Whether a period of `days` bought at `bought` still runs at `now`.
bool AdsFreeAt(WallClock::time_point bought, std::int32_t days, WallClock::time_point now);

/*
 * Converts purchase moments to signed decimal text and back, and tests whether a period covers a
 * given time. Writing shifts the moment from the 1970 epoch to tick counting and sets the top bit;
 * reading strips the top two bits and shifts back. Anything finer than 100 ns is dropped on the
 * way.
 */
#include "economy/AdsFreePeriod.h"

#include <charconv>

namespace {

// Ticks from 0001-01-01 to 1970-01-01, where the wall clock counts from.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000;
constexpr std::int64_t kNanosecondsPerTick = 100;
constexpr std::uint64_t kLocalTimeMarker = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;

}  // namespace

std::string ToStoredTime(WallClock::time_point moment) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
    const auto ticks =
        static_cast<std::uint64_t>(kTicksToUnixEpoch + sinceEpoch / kNanosecondsPerTick);
    // The top bit makes the signed value negative: the 1970 epoch itself is written as
    // -8602016068854775808.
    return std::to_string(static_cast<std::int64_t>(ticks | kLocalTimeMarker));
}

std::optional<WallClock::time_point> FromStoredTime(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters count as failure too, so "12x" is refused and not read as 12.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    const std::int64_t ticks = value & kTicksMask;
    if (ticks < kTicksToUnixEpoch) {
        return std::nullopt;
    }
    return WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(
        std::chrono::nanoseconds((ticks - kTicksToUnixEpoch) * kNanosecondsPerTick)));
}

// The end is exclusive: one day bought at noon stops exactly at noon the next day. A clock set
// back to before the purchase also gives false.
bool AdsFreeAt(WallClock::time_point bought, std::int32_t days, WallClock::time_point now) {
    return days > 0 && now >= bought && now < bought + std::chrono::hours(24) * days;
}

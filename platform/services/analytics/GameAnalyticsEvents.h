#pragma once

// GameAnalytics events as the Collection API (v2) takes them: the shared fields every event
// carries, the fields of each category, and the API's validation rules, checked before an event
// is stored so that the collector does not refuse it later.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

enum class ProgressionStatus { Start, Fail, Complete };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

// The shared fields that describe the player's device and the build.
struct GameAnalyticsDevice {
    std::string userId;                    // Stays the same across launches.
    std::string platform = "android";      // Lower case: "android", "ios", "linux", ...
    std::string osVersion = "android 13";  // The platform, a blank and a version.
    std::string device = "unknown";
    std::string manufacturer = "unknown";
    std::string build;          // Optional; the game's version.
    std::string engineVersion;  // Optional.
};

inline constexpr std::string_view kGameAnalyticsSdkVersion = "rest api v2";
inline constexpr std::size_t kMaxErrorMessageBytes = 8192;

// Fixes fields the collector would refuse, with one log line per field fixed.
GameAnalyticsDevice CheckedDevice(GameAnalyticsDevice device);

// The shared fields of one session as a JSON fragment (no braces), built once per session.
std::string SharedFields(const GameAnalyticsDevice& device, std::string_view sessionId,
                         int sessionNum);

// Event ids: one to maxParts parts joined by ':', each 1 to 64 letters, digits, blanks or
// "-_.()!?". The reason it is refused, or empty when it is valid.
std::string EventIdProblem(std::string_view id, int maxParts);

// Each returns the stored form of the event (its JSON without client_ts, which is added when it
// is sent), or empty with the reason in refusal.
std::optional<std::string> UserEvent(std::string_view eventUuid, std::string_view shared);
std::optional<std::string> SessionEndEvent(std::string_view eventUuid, std::string_view shared,
                                           std::int64_t lengthSeconds);
std::optional<std::string> DesignEvent(std::string_view eventUuid, std::string_view shared,
                                       std::string_view eventId, std::optional<double> value,
                                       std::string& refusal);
std::optional<std::string> ProgressionEvent(
    std::string_view eventUuid, std::string_view shared, ProgressionStatus status,
    std::string_view progression01, std::string_view progression02, std::string_view progression03,
    std::optional<int> score, std::optional<int> attemptNum, std::string& refusal);
// Messages longer than kMaxErrorMessageBytes are cut (at a character boundary).
std::optional<std::string> ErrorEvent(std::string_view eventUuid, std::string_view shared,
                                      ErrorSeverity severity, std::string_view message,
                                      std::string& refusal);

}  // namespace engine::services

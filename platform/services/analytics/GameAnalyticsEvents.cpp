/*
 * Builds each event as JSON text and checks its contents before anything is stored. Bad device
 * data is replaced by a fallback, so that it cannot cost every event of a launch, while bad event
 * data is refused with an empty result and a reason. An event starts with Begin(), takes its own
 * fields and ends with Finish(), which adds the text made by SharedFields(). SharedFields() checks
 * nothing itself, so its device must have passed through CheckedDevice().
 */
#include "platform/services/analytics/GameAnalyticsEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/EventIds.h"
#include "platform/services/analytics/JsonText.h"

namespace engine::services {
namespace {

constexpr std::size_t kMaxPartLength = 64;
constexpr std::size_t kMaxShortString = 64;
constexpr std::size_t kMaxBuildLength = 32;

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 have
// where char is signed.
bool IsEventIdCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '_' ||
           c == '.' || c == '(' || c == ')' || c == '!' || c == '?';
}

// "<platform> <version>" with a version of up to three numbers of up to five digits.
bool IsOsVersion(std::string_view text, std::string_view platform) {
    // The text must be longer than the platform name, which also keeps the index of the blank in
    // range. For the platform "android", "android 13" passes this test, while "android" and
    // "android13" fail.
    if (text.size() <= platform.size() || text.substr(0, platform.size()) != platform ||
        text[platform.size()] != ' ') {
        return false;
    }
    int numbers = 1;
    std::size_t digits = 0;
    for (const char c : text.substr(platform.size() + 1)) {
        if (c == '.') {
            ++numbers;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            ++digits;
        } else {
            return false;
        }
        if (numbers > 3 || digits > 5) {
            return false;
        }
    }
    return true;
}

// Plain ranges keep the test independent of the locale. Capitals fail, so "Android" is not
// accepted.
bool IsPlatform(std::string_view text) {
    return !text.empty() && text.size() <= kMaxShortString && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Replaces a value that is empty, too long or not UTF-8. An empty one is replaced without a log
// line, since it was simply not given. The length is counted in bytes, so text outside ASCII
// reaches the limit with fewer characters.
void FixShortString(std::string& value, std::string_view field, std::size_t maxLength,
                    std::string_view fallback) {
    if (!value.empty() && value.size() <= maxLength && IsUtf8(value)) {
        return;
    }
    if (!value.empty()) {
        Log::Warning("GameAnalytics: the " + std::string(field) +
                     " field is not a short text; sending \"" + std::string(fallback) +
                     "\" instead");
    }
    value = fallback;
}

std::string Begin(std::string_view category, std::string_view eventUuid) {
    std::string out;
    out.reserve(512);
    out += '{';
    AppendJsonField(out, "category", category);
    AppendJsonField(out, "event_uuid", eventUuid);
    return out;
}

// Writes the comma itself, because the shared text starts with a field name. This relies on
// Begin() having put fields before it and on the shared text not being empty.
std::string Finish(std::string out, std::string_view shared) {
    out += ',';
    out += shared;
    out += '}';
    return out;
}

std::string_view StatusText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Complete:
            return "Complete";
    }
    // Reached only by a value outside the enum; it keeps every path returning a text.
    return "Start";
}

std::string_view SeverityText(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "debug";
        case ErrorSeverity::Info:
            return "info";
        case ErrorSeverity::Warning:
            return "warning";
        case ErrorSeverity::Error:
            return "error";
        case ErrorSeverity::Critical:
            return "critical";
    }
    return "error";
}

}  // namespace

// The platform is settled first because the version must begin with it. Given "Android" and
// "Android 13", the platform becomes "android", the version no longer matches it, and "android 0"
// is sent.
GameAnalyticsDevice CheckedDevice(GameAnalyticsDevice device) {
    if (!IsPlatform(device.platform)) {
        Log::Warning(
            "GameAnalytics: the platform field is not a platform name; sending "
            "\"android\" instead");
        device.platform = "android";
    }
    if (!IsOsVersion(device.osVersion, device.platform)) {
        Log::Warning(
            "GameAnalytics: the os_version field is not \"<platform> <version>\"; "
            "sending \"" +
            device.platform + " 0\" instead");
        device.osVersion = device.platform + " 0";
    }
    FixShortString(device.device, "device", kMaxShortString, "unknown");
    FixShortString(device.manufacturer, "manufacturer", kMaxShortString, "unknown");
    // An empty build or engine version stays empty, and SharedFields() then leaves the field out.
    // FixShortString() would turn it into "unknown".
    if (!device.build.empty()) {
        FixShortString(device.build, "build", kMaxBuildLength, "unknown");
    }
    if (!device.engineVersion.empty()) {
        FixShortString(device.engineVersion, "engine_version", kMaxShortString, "unknown");
    }
    if (device.userId.empty() || !IsUtf8(device.userId)) {
        Log::Warning("GameAnalytics: no usable user id; this launch sends a random one");
        // Drawn once for the checked device, so all sessions of one client share the same random
        // id.
        device.userId = NewEventId();
    }
    return device;
}

// Returns a list of fields without braces, ready for Finish() to put into any event. It holds the
// session id and number, so it must be made again for each session.
std::string SharedFields(const GameAnalyticsDevice& device, std::string_view sessionId,
                         int sessionNum) {
    std::string out;
    AppendJsonField(out, "v", std::int64_t{2});
    AppendJsonField(out, "user_id", device.userId);
    AppendJsonField(out, "sdk_version", kGameAnalyticsSdkVersion);
    AppendJsonField(out, "os_version", device.osVersion);
    AppendJsonField(out, "manufacturer", device.manufacturer);
    AppendJsonField(out, "device", device.device);
    AppendJsonField(out, "platform", device.platform);
    AppendJsonField(out, "session_id", sessionId);
    AppendJsonField(out, "session_num", std::int64_t{sessionNum});
    if (!device.build.empty()) {
        AppendJsonField(out, "build", device.build);
    }
    if (!device.engineVersion.empty()) {
        AppendJsonField(out, "engine_version", device.engineVersion);
    }
    return out;
}

// Returns an empty string for a good id, or else a phrase that callers put after "has". The id is
// split at each colon: "Level:Boss" has two parts, and "a::b" fails at its second. An empty id
// counts as one empty part, so it is refused.
std::string EventIdProblem(std::string_view id, int maxParts) {
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = id.find(':', start);
        const std::string_view part =
            id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++parts;
        if (part.empty()) {
            return "an empty part";
        }
        if (part.size() > kMaxPartLength) {
            return "a part longer than 64 characters";
        }
        if (!std::ranges::all_of(part, IsEventIdCharacter)) {
            return "a character other than letters, digits, blanks and -_.()!?";
        }
        if (end == std::string_view::npos) {
            break;
        }
        // After a colon at the very end, start equals the length of the id; substr allows that and
        // yields an empty part, so "a:" is refused.
        start = end + 1;
    }
    // Compared after the loop, so a fault inside a part is reported before too many parts.
    if (parts > maxParts) {
        return "more than " + std::to_string(maxParts) + " parts";
    }
    return {};
}

// Nothing here can be refused; the optional result matches the other builders, so that Store()
// takes it the same way.
std::optional<std::string> UserEvent(std::string_view eventUuid, std::string_view shared) {
    return Finish(Begin("user", eventUuid), shared);
}

std::optional<std::string> SessionEndEvent(std::string_view eventUuid, std::string_view shared,
                                           std::int64_t lengthSeconds) {
    std::string out = Begin("session_end", eventUuid);
    AppendJsonField(out, "length", std::max<std::int64_t>(lengthSeconds, 0));
    return Finish(std::move(out), shared);
}

std::optional<std::string> DesignEvent(std::string_view eventUuid, std::string_view shared,
                                       std::string_view eventId, std::optional<double> value,
                                       std::string& refusal) {
    refusal = EventIdProblem(eventId, 5);
    if (!refusal.empty()) {
        // The refused id may be of any length, so the log gets only its beginning.
        refusal = "the id \"" + std::string(Utf8Prefix(eventId, 200)) + "\" has " + refusal;
        return std::nullopt;
    }
    // JSON has no form for infinity or NaN.
    if (value && !std::isfinite(*value)) {
        // The id has passed its check, so it has at most 5 parts of 64 characters and can be
        // quoted whole.
        refusal = "the value of \"" + std::string(eventId) + "\" is not a finite number";
        return std::nullopt;
    }
    std::string out = Begin("design", eventUuid);
    AppendJsonField(out, "event_id", eventId);
    if (value) {
        AppendJsonField(out, "value", *value);
    }
    return Finish(std::move(out), shared);
}

std::optional<std::string> ProgressionEvent(
    std::string_view eventUuid, std::string_view shared, ProgressionStatus status,
    std::string_view progression01, std::string_view progression02, std::string_view progression03,
    std::optional<int> score, std::optional<int> attemptNum, std::string& refusal) {
    // Without this test the loop below would skip the empty second part and move the third into
    // its place: "world", "" and "boss" would become "world:boss".
    if (progression02.empty() && !progression03.empty()) {
        refusal = "a third progression part without a second";
        return std::nullopt;
    }
    std::string id = std::string(progression01);
    // Empty later parts add no colon, so "world" and "stage2" give "world:stage2". An empty first
    // part is not skipped, and EventIdProblem() reports it.
    for (const std::string_view part : {progression02, progression03}) {
        if (!part.empty()) {
            id += ':';
            id += part;
        }
    }
    // Checked before the status is put in front, so the limit of 3 covers the caller's parts alone
    // and the sent id can have 4, as in "Fail:world:stage2:boss". A colon inside an argument
    // counts as a separator too.
    refusal = EventIdProblem(id, 3);
    if (!refusal.empty()) {
        refusal = "the progression \"" + std::string(Utf8Prefix(id, 200)) + "\" has " + refusal;
        return std::nullopt;
    }
    if (attemptNum && (*attemptNum < 1 || status == ProgressionStatus::Start)) {
        refusal = "an attempt number is sent with Fail or Complete only, and counts from 1";
        return std::nullopt;
    }
    std::string out = Begin("progression", eventUuid);
    AppendJsonField(out, "event_id", std::string(StatusText(status)) + ":" + id);
    if (attemptNum) {
        AppendJsonField(out, "attempt_num", std::int64_t{*attemptNum});
    }
    if (score) {
        AppendJsonField(out, "score", std::int64_t{*score});
    }
    return Finish(std::move(out), shared);
}

std::optional<std::string> ErrorEvent(std::string_view eventUuid, std::string_view shared,
                                      ErrorSeverity severity, std::string_view message,
                                      std::string& refusal) {
    // Checked on the whole message before Utf8Prefix() cuts it. A message that is too long is
    // shortened, not refused, so the error is still recorded.
    if (!IsUtf8(message)) {
        refusal = "the message is not UTF-8 text";
        return std::nullopt;
    }
    std::string out = Begin("error", eventUuid);
    AppendJsonField(out, "severity", SeverityText(severity));
    AppendJsonField(out, "message", Utf8Prefix(message, kMaxErrorMessageBytes));
    return Finish(std::move(out), shared);
}

}  // namespace engine::services

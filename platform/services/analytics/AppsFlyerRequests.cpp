/*
 * Builds the text of each request as a pure function of its arguments, so what is stored is
 * complete and can be sent later unchanged. On failure a builder returns nullopt and writes the
 * reason to refusal, which is left alone on success. Event bodies are checked for valid text and
 * for size after they are assembled; links are checked for the app id before anything is appended.
 */
#include "platform/services/analytics/AppsFlyerRequests.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/services/PercentEncoding.h"
#include "platform/services/analytics/JsonText.h"

namespace engine::services {
namespace {

constexpr std::size_t kMaxAppIdLength = 100;

// The id goes into the URL path without encoding, so characters such as '/', '?' and '&' must not
// pass. The cast is needed because isalnum is undefined for negative char values.
bool IsAppId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxAppIdLength && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-';
    });
}

void AppendParameter(std::string& url, std::string_view name, std::string_view value) {
    // The first parameter finds no '?' and adds one; later ones find it and add '&'. Name and
    // value are encoded, so a '&' inside a campaign name cannot start a new parameter.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += PercentEncoded(name);
    url += '=';
    url += PercentEncoded(value);
}

}  // namespace

std::string AppsFlyerEventTime(std::int64_t unixMs) {
    // Splits the value into whole seconds for the calendar fields and a remainder for the last
    // three digits: 3723004 gives 3723 s and 4 ms, so the text ends in "01:02:03.004". tm_year
    // counts from 1900 and tm_mon from 0, hence the additions.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d.%03d",
                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<int>(unixMs % 1000));
    return text.data();
}

std::optional<std::string> InAppEventBody(const AppsFlyerIdentity& identity,
                                          std::string_view eventUuid, std::string_view eventName,
                                          const StringPairs& values, std::int64_t createdMs,
                                          std::string& refusal) {
    if (eventName.empty()) {
        refusal = "the event has no name";
        return std::nullopt;
    }
    // This object is built as text and then added to the body as a string field, so its quotes are
    // escaped again there and count towards the size limit. With no values it stays an empty
    // string, not "{}".
    std::string eventValue;
    if (!values.empty()) {
        eventValue += '{';
        for (const auto& [name, value] : values) {
            if (!AppendJsonField(eventValue, name, value)) {
                refusal = "a value of \"" + std::string(Utf8Prefix(eventName, 100)) +
                          "\" is not UTF-8 text";
                return std::nullopt;
            }
        }
        eventValue += '}';
    }
    std::string body = "{";
    bool text = AppendJsonField(body, "appsflyer_id", identity.appsFlyerId);
    if (!identity.customerUserId.empty()) {
        // The append stands left of && so that it runs even after an earlier failure, while text
        // stays false once any field has failed.
        text = AppendJsonField(body, "customer_user_id", identity.customerUserId) && text;
    }
    if (!identity.advertisingId.empty()) {
        text = AppendJsonField(body, "advertising_id", identity.advertisingId) && text;
    }
    text = AppendJsonField(body, "eventName", eventName) && text;
    AppendJsonField(body, "eventValue", eventValue);
    AppendJsonField(body, "eventTime", AppsFlyerEventTime(createdMs));
    AppendJsonField(body, "af_events_api", "true");
    AppendJsonField(body, "event_uuid", eventUuid);
    body += '}';
    if (!text) {
        refusal = "the name or an id of \"" + std::string(Utf8Prefix(eventName, 100)) +
                  "\" is not UTF-8 text";
        return std::nullopt;
    }
    // Measured on the finished body, escapes included: 1024 bytes pass and 1025 are refused.
    if (body.size() > kMaxAppsFlyerBodyBytes) {
        refusal = "\"" + std::string(Utf8Prefix(eventName, 100)) + "\" needs " +
                  std::to_string(body.size()) + " bytes; AppsFlyer takes 1024";
        return std::nullopt;
    }
    return body;
}

std::optional<std::string> CrossPromotionLink(std::string_view baseUrl,
                                              const AppsFlyerIdentity& identity,
                                              std::string_view promotedAppId,
                                              std::string_view campaign,
                                              const StringPairs& parameters,
                                              std::string_view eventUuid, std::string& refusal) {
    if (!IsAppId(promotedAppId)) {
        refusal = "\"" + std::string(Utf8Prefix(promotedAppId, 100)) + "\" is not an app id";
        return std::nullopt;
    }
    std::string url = std::string(baseUrl) + "/" + std::string(promotedAppId);
    AppendParameter(url, "pid", "af_cross_promotion");
    AppendParameter(url, "c", campaign);
    AppendParameter(url, "af_siteid", identity.appId);
    // The client also uses this id for the outbox row, which ties the link to its row.
    AppendParameter(url, "clickid", eventUuid);
    if (!identity.advertisingId.empty()) {
        AppendParameter(url, "advertising_id", identity.advertisingId);
    }
    for (const auto& [name, value] : parameters) {
        AppendParameter(url, name, value);
    }
    return url;
}

}  // namespace engine::services

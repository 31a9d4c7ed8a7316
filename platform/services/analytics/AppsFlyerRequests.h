#pragma once

// What the AppsFlyer client stores for each kind of request: the body of a server-to-server
// in-app event (at most 1 KB, as the API takes), and the cross-promotion attribution links for an
// impression and for a click, each carrying the event's unique id.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::services {

// Names and values in the order the game added them.
using StringPairs = std::vector<std::pair<std::string, std::string>>;

struct AppsFlyerIdentity {
    std::string appId;           // The game's own app id (package name, or "id<number>" on iOS).
    std::string appsFlyerId;     // The device's AppsFlyer id.
    std::string customerUserId;  // Optional.
    std::string advertisingId;   // Optional.
};

inline constexpr std::size_t kMaxAppsFlyerBodyBytes = 1024;

// The JSON body of an in-app event: the name, the values as JSON text in eventValue, the event
// time (UTC, milliseconds), the device's ids. Empty, with the reason, when it cannot be sent.
std::optional<std::string> InAppEventBody(const AppsFlyerIdentity& identity,
                                          std::string_view eventUuid, std::string_view eventName,
                                          const StringPairs& values, std::int64_t createdMs,
                                          std::string& refusal);

// "https://<base>/<promoted app>?pid=af_cross_promotion&c=<campaign>&af_siteid=<own app>..."
// with the parameters percent-encoded. Empty, with the reason, for an unusable app id.
std::optional<std::string> CrossPromotionLink(std::string_view baseUrl,
                                              const AppsFlyerIdentity& identity,
                                              std::string_view promotedAppId,
                                              std::string_view campaign,
                                              const StringPairs& parameters,
                                              std::string_view eventUuid, std::string& refusal);

// "YYYY-MM-DD hh:mm:ss.mmm" in UTC, as eventTime takes it.
std::string AppsFlyerEventTime(std::int64_t unixMs);

}  // namespace engine::services

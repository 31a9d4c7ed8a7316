#pragma once

// The GameAnalytics request signature: base64 of HMAC-SHA256 over the exact body bytes sent,
// keyed with the game's secret key.

#include <string>
#include <string_view>

namespace engine::services {

// Empty when OpenSSL fails.
std::string SignBody(std::string_view secretKey, std::string_view body);

}  // namespace engine::services

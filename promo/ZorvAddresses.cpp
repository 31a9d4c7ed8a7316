/*
 * Turns names and picture links taken from downloaded texts into addresses, or refuses them. Both
 * public functions signal a refusal with an empty result plus a reason in `refusal`, which stays
 * untouched on success, so callers test the result first.
 */
#include "promo/ZorvAddresses.h"

#include <cctype>

#include "platform/services/PercentEncoding.h"
#include "platform/services/web/WebAddress.h"

namespace ZORV_Kit {
namespace {

bool IsFileAddress(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (url.size() < kScheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        // The cast matters: `tolower` is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string NameInAddress(std::string_view name, std::string& refusal) {
    // Percent-encoding leaves dots as they are, so ".." would still climb a folder.
    if (name.empty() || name == "." || name == "..") {
        refusal = "the name \"" + std::string(name) + "\" cannot name a file";
        return {};
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            refusal = "the name \"" + std::string(name) + "\" holds a path separator or control";
            return {};
        }
    }
    return engine::services::PercentEncoded(name);
}

std::string PictureAddress(std::string_view appsListUrl, std::string_view pictureUrl,
                           std::string& refusal) {
    // Resolving comes first, so the checks below see the scheme a relative link takes from the
    // list.
    const std::string resolved = engine::services::ResolveWebAddress(appsListUrl, pictureUrl);
    if (resolved.empty()) {
        refusal = "the picture's address cannot be read";
        return {};
    }
    const engine::services::WebAddress address = engine::services::CheckWebAddress(resolved);
    if (!address.refusal.empty()) {
        refusal = address.refusal;
        return {};
    }
    // A server's list must not make the game read the device's own files.
    if (IsFileAddress(resolved) && !IsFileAddress(appsListUrl)) {
        refusal = "a list from the web points at a local file";
        return {};
    }
    return resolved;
}

}  // namespace ZORV_Kit

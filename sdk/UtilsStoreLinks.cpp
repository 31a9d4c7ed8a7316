/*
 * Builds store links from a Google Play id and opens them. The two open calls differ only in the
 * event category and the error text they hand to OpenStore, which checks the id, opens the link
 * and then reports it. The App Store id is ignored throughout.
 */
#include "platform/engine/core/Application.h"
#include "sdk/EventLog.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

constexpr std::string_view k_StoreLinkPrefix = "market://details?id=";

}  // namespace

void Utils::OpenUrlStore(std::string_view i_GooglePlayId, std::string_view /*i_AppStoreId*/) {
    OpenStore(i_GooglePlayId, "OpenStoreURL", "Utils-OpenUrlStore GooglePlayId is Empty");
}

void Utils::OpenCrossPromoUrlStore(std::string_view i_GooglePlayId,
                                   std::string_view /*i_AppStoreId*/) {
    OpenStore(i_GooglePlayId, "OpenCrossPromoUrlStore",
              "Utils-OpenCrossPromoUrlStore GooglePlayId is Empty");
}

std::string Utils::GetUrlStore(std::string_view i_GooglePlayId, std::string_view /*i_AppStoreId*/) {
    if (i_GooglePlayId.empty()) {
        engine::Log::Error("Utils-GetUrlStore GooglePlayId is Empty");
        return {};
    }
    return std::string(k_StoreLinkPrefix) + std::string(i_GooglePlayId);
}

void Utils::OpenStore(std::string_view i_GooglePlayId, std::string_view i_Category,
                      std::string_view i_EmptyIdError) {
    // Checked first because the prefix alone would still make a non-empty link.
    if (i_GooglePlayId.empty()) {
        engine::Log::Error(i_EmptyIdError);
        return;
    }
    const std::string url = std::string(k_StoreLinkPrefix) + std::string(i_GooglePlayId);
    // The opener refuses (and logs) an id that does not make a store link; nothing was opened
    // then, so nothing is reported.
    if (!engine::Application::OpenURL(url)) {
        return;
    }
    engine::Log::Info("OpenStore: " + url);
    // The store is already open by now; without a current event log only the report is dropped.
    if (EventLog* log = EventLog::Current()) {
        log->LogEvent(i_Category, i_GooglePlayId, "None", 0);
    }
}

}  // namespace BrimoSDKSlim

/*
 * Keeps the ads manager's flag in step with the purchase in the save. A repeating timer reads the
 * stored time and length, works out whether that period covers the present moment, and switches
 * ads only when the flag disagrees. The result is not cached between checks, so a purchase or an
 * expiry is picked up at the next tick.
 */
#include "economy/RemoveAdsManager.h"

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

namespace {

constexpr double kCheckSeconds = 10.0;

}  // namespace

void RemoveAdsManager::Operations(engine::OperationTable& table) {
    table.Add("CheckForAdsADsSubscription", &RemoveAdsManager::CheckForAdsADsSubscription);
}

void RemoveAdsManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("showTime", showTime);
    v.Field("noAdsPopUp", noAdsPopUp);
}

void RemoveAdsManager::Start() {
    InvokeRepeating("CheckForAdsADsSubscription", 0.0, kCheckSeconds);
}

// Only a period this offer sold is ended here: without a purchase on record, the ads-free flag is
// left as it is.
void RemoveAdsManager::CheckForAdsADsSubscription() {
    const std::string bought = Prefs::Read(PrefKeys::RemoveADsSubscriptionTime);
    if (bought.empty()) {
        return;
    }
    const auto moment = FromStoredTime(bought);
    if (!moment) {
        engine::Log::Warning(
            "RemoveAdsManager: the stored purchase time is unreadable; counted "
            "as no purchase");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) {
        return;
    }
    const bool free = AdsFreeAt(*moment, Prefs::Read(PrefKeys::RemoveADsSubscriptionDays), Now());
    // Both branches look at the present state first, so SetAdsFree and ActiveAds run on a change
    // and not on every tick.
    if (free && ads->isAdsFree() != 1) {
        ads->SetAdsFree();
    } else if (!free && ads->isAdsFree() == 1) {
        ads->ActiveAds();
    }
}

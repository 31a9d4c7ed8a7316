/*
 * Sells ads-free periods for diamonds. Start loads the purchase counter and fills in the offers'
 * labels; RemoveAD charges the chosen offer, stores its length and start time, hides the panel,
 * raises the counter and has the manager check the subscription. The counter multiplies each
 * offer's cost, so prices climb with every purchase.
 */
#include "economy/RemoveAds.h"

#include <cstdio>
#include <string>

#include "economy/CurrencyManager.h"
#include "economy/RemoveAdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace {

// At least two digits: 5 shows as 05, 120 as 120.
std::string TwoDigits(std::int64_t value) {
    // Room for the longest 64-bit number with its sign and terminator, 21 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

}  // namespace

void ReffData::Fields(engine::FieldVisitor& v) {
    v.Field("textDays", textDays);
    v.Field("textCost", textCost);
    v.Field("days", days);
    v.Field("cost", cost);
}

void RemoveAds::Operations(engine::OperationTable& table) {
    table.Add("RemoveAD", &RemoveAds::RemoveAD);
}

void RemoveAds::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("reffData", reffData);
    v.Field("removeAdCounter", removeAdCounter);
}

void RemoveAds::Start() {
    Init();
}

void RemoveAds::Init() {
    removeAdCounter = Prefs::Read(PrefKeys::RemoveADCounter);
    for (const ReffData& offer : reffData) {
        if (engine::Text* cost = offer.textCost.get()) {
            // An offer costing 50 shows 150 when the counter is 3. The product is taken in 64
            // bits.
            cost->text = TwoDigits(static_cast<std::int64_t>(offer.cost) * removeAdCounter);
        }
        if (engine::Text* days = offer.textDays.get()) {
            days->text = "For " + std::to_string(offer.days) + " Day(s):";
        }
    }
}

// `index` is the offer's zero-based place in reffData; one outside the list is logged and nothing
// is charged.
void RemoveAds::RemoveAD(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= reffData.size()) {
        engine::Log::Error("RemoveAds on " + gameObject().name() + ": there is no offer " +
                           std::to_string(index));
        return;
    }
    const ReffData& offer = reffData[static_cast<std::size_t>(index)];
    CurrencyManager* currency = CurrencyManager::Instance();
    // Payment comes before anything is saved: a refused deduction leaves the balance alone, so
    // returning here changes nothing.
    if (currency == nullptr || !currency->DeductDiamond(removeAdCounter * offer.cost)) {
        return;
    }
    // Length and start time belong together, and both are stored before the manager is asked to
    // check.
    Prefs::Write(PrefKeys::RemoveADsSubscriptionDays, offer.days);
    Prefs::Write(PrefKeys::RemoveADsSubscriptionTime, ToStoredTime(RemoveAdsManager::Now()));
    gameObject().SetActive(false);
    // Raised only after a paid purchase: a cost of 50 at counter 1 is charged as 50, and the next
    // time as 100.
    removeAdCounter += 1;
    Prefs::Write(PrefKeys::RemoveADCounter, removeAdCounter);
    // The period starts now, not at the next check.
    if (RemoveAdsManager* manager = RemoveAdsManager::FindInstance()) {
        manager->CheckForAdsADsSubscription();
    }
}

/*
 * Holds the diamond balance in memory and keeps the stored copy in step. Creation loads it;
 * additions and successful deductions change it and then go through Store, which saves first and
 * notifies listeners second.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

void CurrencyManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("totalDiamond", totalDiamond);
    v.Field("InitDiamond", InitDiamond);
}

void CurrencyManager::OnCreatedEvent() {
    totalDiamond = Prefs::Read(PrefKeys::TotalDiamond, InitDiamond);
    isCurrencyInit = true;
}

// Until OnCreatedEvent has run, totalDiamond is not loaded yet, so an early caller gets the stored
// balance.
std::int32_t CurrencyManager::GetTotalDiamond() const {
    return isCurrencyInit ? totalDiamond : Prefs::Read(PrefKeys::TotalDiamond, InitDiamond);
}

// There is no upper bound, but a sum past the integer's range stops at its end rather than
// wrapping round to a negative balance.
void CurrencyManager::AddDiamond(std::int32_t value) {
    // Added in 64 bits so the clamp sees the true sum: 2147483647 plus 1 stays at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(totalDiamond) + value;
    totalDiamond = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Store();
}

bool CurrencyManager::DeductDiamond(std::int32_t diamondtoDeduct) {
    engine::Log::Info("diamondtoDeduct " + std::to_string(diamondtoDeduct) + " totalDiamond " +
                      std::to_string(totalDiamond));
    // Spending the exact balance is allowed and leaves 0.
    if (totalDiamond < diamondtoDeduct) {
        return false;
    }
    totalDiamond -= diamondtoDeduct;
    Store();
    return true;
}

void CurrencyManager::Store() {
    Prefs::Write(PrefKeys::TotalDiamond, totalDiamond);
    OnDiamondUpdated.Invoke(totalDiamond);
}

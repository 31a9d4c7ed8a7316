/*
 * Registers the economy components one call per type; a new component needs its own include and
 * call here before scene files can name it.
 */
#include "economy/EconomyTypes.h"

#include "economy/Collector.h"
#include "economy/CurrencyManager.h"
#include "economy/DiamondBalance.h"
#include "economy/PromotionManager.h"
#include "economy/RemoveAds.h"
#include "economy/RemoveAdsManager.h"
#include "economy/TimeCounter.h"
#include "economy/TradeComplete.h"
#include "gamekit/ExecutionOrder.h"

void RegisterEconomyTypes() {
    RegisterGameType<Collector>();
    RegisterGameType<CurrencyManager>();
    RegisterGameType<DiamondBalance>();
    RegisterGameType<PromotionManager>();
    RegisterGameType<RemoveAds>();
    RegisterGameType<RemoveAdsManager>();
    RegisterGameType<TimeCounter>();
    RegisterGameType<TradeComplete>();
}

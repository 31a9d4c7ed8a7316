#include "economy/EconomyTypes.h"

#include "economy/Collector.h"
#include "economy/CurrencyManager.h"
#include "economy/DiamondBalance.h"
#include "economy/TimeCounter.h"
#include "economy/TradeComplete.h"
#include "gamekit/ExecutionOrder.h"

void RegisterEconomyTypes() {
    RegisterGameType<Collector>();
    RegisterGameType<CurrencyManager>();
    RegisterGameType<DiamondBalance>();
    RegisterGameType<TimeCounter>();
    RegisterGameType<TradeComplete>();
}

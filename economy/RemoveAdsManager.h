#pragma once

// Holds the remove-ads offer's popup, and every 10 s makes the game ads-free while a bought
// period runs and gives ads back once it has run out.

#include <cstdint>
#include <functional>

#include "economy/AdsFreePeriod.h"
#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"

class RemoveAdsManager : public Singleton<RemoveAdsManager> {
public:
    std::int32_t showTime = 0;
    engine::Ref<engine::GameObject> noAdsPopUp;

    // The wall clock purchases and checks read; tests set their own.
    static inline std::function<WallClock::time_point()> clock;
    static WallClock::time_point Now() { return clock ? clock() : WallClock::now(); }

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void CheckForAdsADsSubscription();
};

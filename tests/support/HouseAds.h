#pragma once

// The house-ad network in test mode on a manual clock, as an engine's ad network: ad time moves
// with the engine's frames and the network's callbacks reach the main loop the frame after, as
// in the game's headless run, where a player who watches every ad closes them. Declare it before
// the engine it serves: it must outlive it.

#include <map>
#include <memory>
#include <optional>

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/HeadlessAdResolver.h"
#include "platform/services/ads/HouseAdNetwork.h"

namespace testing_support {

class HouseAds {
public:
    static engine::services::HouseAdConfig TestConfig() {
        engine::services::HouseAdConfig config;
        config.testMode = true;
        return config;
    }

    explicit HouseAds(engine::services::HouseAdConfig config = TestConfig())
        : network(config, clock) {}

    // Before the scene with the ad client loads.
    void Provide(engine::Engine& engine) {
        auto& services = engine.System<engine::OutsideServices>();
        services.Provide<engine::services::AdNetwork>(&network);
        services.AddPump("ads", [this, &engine] {
            clock->AdvanceSeconds(engine.time().unscaledDeltaTime());
            network.Settle();
            CountPresented();
            if (policy) {
                engine::services::ResolvePresentedAd(network, *policy);
            }
            network.MainLoop().Drain();
        });
    }

    // What the remote settings would have stored, and the player's consent.
    static void StoreUnitIdsAndConsent() {
        Prefs::Write(PrefKeys::ConsentPopUp, 1);
        Prefs::Write(PrefKeys::AndriodBanner, "house-banner");
        Prefs::Write(PrefKeys::AndriodInterstitial, "house-interstitial");
        Prefs::Write(PrefKeys::AndroidRewarded, "house-rewarded");
    }

    // Full-screen ads of `format` seen on screen so far, each counted once.
    int Presented(engine::services::AdFormat format) const {
        int count = 0;
        for (const auto& [id, seen] : presented_) {
            count += seen == format ? 1 : 0;
        }
        return count;
    }

    // Who closes the ads on screen; none: they stay until a test closes them.
    std::optional<engine::services::HeadlessAdPolicy> policy =
        engine::services::HeadlessAdPolicy::Watch;
    std::shared_ptr<engine::services::ManualAdClock> clock =
        std::make_shared<engine::services::ManualAdClock>();
    engine::services::HouseAdNetwork network;

private:
    void CountPresented() {
        if (const auto shown = network.Presented()) {
            presented_.emplace(shown->id, shown->format);
        }
    }

    std::map<engine::services::HouseAdId, engine::services::AdFormat> presented_;
};

}  // namespace testing_support

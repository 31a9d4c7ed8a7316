#pragma once

// House-ad networks on a manual clock, and listeners that write down what they were told and
// on which thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/HouseAdNetwork.h"

namespace engine::services::test {

using Events = std::vector<std::string>;

// What every full-screen ad raises as it opens.
inline Events OpeningEvents() {
    return {"opened", "impression", "paid USD 0"};
}

class EventLog {
public:
    void Add(std::string event) {
        const std::lock_guard lock(mutex_);
        if (std::this_thread::get_id() == mainThread_) {
            raisedOnMainThread_ = true;
        }
        events_.push_back(std::move(event));
    }
    std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    std::size_t Count(const std::string& event) const {
        const std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::ranges::count(events_, event));
    }
    bool RaisedOnMainThread() const {
        const std::lock_guard lock(mutex_);
        return raisedOnMainThread_;
    }
    void Clear() {
        const std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool raisedOnMainThread_ = false;
};

// Runs both at once, one on a new thread, starting them as close together as threads allow.
template <typename First, typename Second>
void RunTogether(First first, Second second) {
    std::atomic<int> ready = 0;
    auto startTogether = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
    };
    std::thread other([&] {
        startTogether();
        second();
    });
    startTogether();
    first();
    other.join();
}

// Every event as its name; errors with their code, rewards with their amount.
inline AdEvents Recording(EventLog& log) {
    AdEvents events;
    events.loaded = [&log] { log.Add("loaded"); };
    events.failedToLoad = [&log](const AdError& error) {
        log.Add("failedToLoad " + std::to_string(static_cast<int>(error.code)));
    };
    events.opened = [&log] { log.Add("opened"); };
    events.failedToShow = [&log](const AdError& error) {
        log.Add("failedToShow " + std::to_string(static_cast<int>(error.code)));
    };
    events.impression = [&log] { log.Add("impression"); };
    events.clicked = [&log] { log.Add("clicked"); };
    events.paid = [&log](const AdValue& value) {
        log.Add("paid " + value.currencyCode + " " + std::to_string(value.valueMicros));
    };
    events.earnedReward = [&log](const Reward& reward) {
        log.Add("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    };
    events.closed = [&log] { log.Add("closed"); };
    return events;
}

// Nothing left to chance: every load fills after exactly one second, every show opens.
inline HouseAdConfig CertainConfig() {
    HouseAdConfig config;
    config.minLoadSeconds = 1.0;
    config.maxLoadSeconds = 1.0;
    config.fillRate = 1.0;
    config.showFailureRate = 0.0;
    config.openSeconds = 0.1;
    config.interstitialCloseSeconds = 2.0;
    config.rewardedSeconds = 5.0;
    config.rewardType = "diamonds";
    config.rewardAmount = 25.0;
    return config;
}

class HouseAdTest : public testing::Test {
protected:
    void Open(const HouseAdConfig& config) {
        network = std::make_unique<HouseAdNetwork>(config, clock);
    }
    // Moves ad time on and waits for every listener that came due.
    void Advance(double seconds) {
        clock->AdvanceSeconds(seconds);
        network->Settle();
    }
    // A full-screen ad of `format`, loaded and its "loaded" event taken off the log.
    std::unique_ptr<FullScreenAd> Loaded(AdFormat format) {
        std::unique_ptr<FullScreenAd> ad = Create(format);
        ad->Load({});
        Advance(1.0);
        EXPECT_TRUE(ad->IsLoaded());
        log.Clear();
        return ad;
    }
    std::unique_ptr<FullScreenAd> Create(AdFormat format) {
        switch (format) {
            case AdFormat::Rewarded:
                return network->CreateRewarded("rewarded-unit", Recording(log));
            case AdFormat::RewardedInterstitial:
                return network->CreateRewardedInterstitial("rewarded-interstitial-unit",
                                                           Recording(log));
            case AdFormat::AppOpen:
                return network->CreateAppOpen("app-open-unit", ScreenOrientation::Portrait,
                                              Recording(log));
            case AdFormat::Interstitial:
            case AdFormat::Banner:
                break;
        }
        return network->CreateInterstitial("interstitial-unit", Recording(log));
    }

    std::shared_ptr<ManualAdClock> clock = std::make_shared<ManualAdClock>();
    EventLog log;  // Outlives the network, whose listeners write to it.
    std::unique_ptr<HouseAdNetwork> network;
};

}  // namespace engine::services::test

/*
 * Checks what still reaches a listener once an ad is destroyed, dropped or outlived by its handle.
 * Destroy silences the ad at once and waits for a listener already running, whereas dropping the
 * handle of an ad that was closed must still deliver "closed". Two tests hold the network's thread
 * inside a listener, using a mutex, a condition variable and two flags, to fix the order of events
 * between threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

using HouseAdDestroy = HouseAdTest;

TEST_F(HouseAdDestroy, DestroyDuringALoadRaisesNothingAfterwards) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    ad->Load({});
    // Half of the one-second load has passed, so its answer is still pending when the ad is
    // destroyed.
    Advance(0.5);
    ad->Destroy();
    Advance(5.0);
    EXPECT_EQ(log.Events(), Events{});
    EXPECT_FALSE(ad->IsLoaded());
    // Destroy is final: a later Load on the same handle neither fills nor reports a failure.
    ad->Load({});
    Advance(5.0);
    EXPECT_EQ(log.Events(), Events{});
}

TEST_F(HouseAdDestroy, DroppingALoadingAdDestroysIt) {
    Open(CertainConfig());
    std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Rewarded);
    ad->Load({});
    ad.reset();
    Advance(5.0);
    EXPECT_EQ(log.Events(), Events{});
}

TEST_F(HouseAdDestroy, DestroyOnScreenTakesTheAdAwayWithoutClosing) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Rewarded);
    ad->Show();
    Advance(0.1);
    ad->Destroy();
    EXPECT_FALSE(network->Presented().has_value());
    EXPECT_EQ(network->ClosePresented(), CloseResult::NothingOnScreen);
    Advance(10.0);
    // Ten seconds exceed the countdown of five, yet neither the reward nor "closed" follows the
    // opening events.
    EXPECT_EQ(log.Events(), OpeningEvents());
}

// A banner's "loaded" listener is still running on the network's thread when the main thread
// destroys the banner: Destroy waits for it, and the impression queued behind it never comes.
TEST_F(HouseAdDestroy, DestroyWaitsForARunningListenerAndStopsTheRest) {
    Open(CertainConfig());
    std::mutex mutex;
    std::condition_variable changed;
    bool inListener = false;
    bool release = false;
    std::atomic<bool> destroyReturned = false;
    // Starts as true so that the test fails if the listener never reaches its last line.
    bool destroyReturnedBeforeListenerEnded = true;

    AdEvents events = Recording(log);
    events.loaded = [&] {
        std::unique_lock lock(mutex);
        inListener = true;
        changed.notify_all();
        // Waiting releases the mutex, which lets the main thread see inListener and later set
        // release.
        changed.wait(lock, [&] { return release; });
        destroyReturnedBeforeListenerEnded = destroyReturned.load();
    };
    const std::unique_ptr<BannerAd> banner =
        network->CreateBanner("banner-unit", {320, 50}, BannerPosition::Bottom, events);
    banner->Load({});
    // Moves the clock without Settle: the listener blocks until release is set further down, so
    // waiting for it here would never end.
    clock->AdvanceSeconds(1.0);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inListener; });
    }
    std::thread destroyer([&] {
        banner->Destroy();
        // Set only after Destroy has returned, so the listener reading false shows that Destroy
        // was still waiting for it.
        destroyReturned = true;
    });
    // Give the destroyer time to reach Destroy; the check below holds however long it takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    destroyer.join();
    network->Settle();
    EXPECT_FALSE(destroyReturnedBeforeListenerEnded);
    // The replaced loaded listener writes nothing, so an empty log means the impression behind it
    // was dropped.
    EXPECT_EQ(log.Events(), Events{});
}

// The rewarded ad is closed and its handle dropped (the next one requested) before the
// network's thread, held up by another ad's listener, has raised "closed": it still comes, or
// the game never learns how the show ended.
TEST_F(HouseAdDestroy, DroppingAnAdThatJustClosedStillRaisesClosed) {
    Open(CertainConfig());
    std::unique_ptr<FullScreenAd> rewarded = Loaded(AdFormat::Rewarded);
    rewarded->Show();
    // 0.1 s to open and 5 s of countdown, so the reward is earned and raised before the other ad
    // blocks the thread.
    Advance(5.1);
    ASSERT_TRUE(network->Presented()->rewardEarned);

    std::mutex mutex;
    std::condition_variable changed;
    bool inListener = false;
    bool release = false;
    AdEvents events;
    events.loaded = [&] {
        std::unique_lock lock(mutex);
        inListener = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    const std::unique_ptr<FullScreenAd> other =
        network->CreateInterstitial("interstitial-unit", events);
    other->Load({});
    // Only the clock moves, because settling would wait for the listener that is held until
    // release.
    clock->AdvanceSeconds(1.0);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inListener; });
    }
    // The close succeeds at once, but its event queues behind the blocked listener. The handle is
    // dropped in that gap.
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    rewarded.reset();
    {
        const std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    network->Settle();
    Events expected = OpeningEvents();
    expected.insert(expected.end(), {"reward diamonds 25", "closed"});
    EXPECT_EQ(log.Events(), expected);
}

TEST(HouseAdShutdown, NoListenerRunsOnceTheNetworkIsGone) {
    auto clock = std::make_shared<ManualAdClock>();
    EventLog log;
    std::unique_ptr<FullScreenAd> ad;
    {
        HouseAdNetwork network(CertainConfig(), clock);
        ad = network.CreateInterstitial("unit", Recording(log));
        ad->Load({});
        network.Initialize([&](const InitializationStatus&) { log.Add("initialised"); });
    }
    // The network ended with the inner scope while the load and the initialisation were pending.
    // The clock and the ad handle outlive it, and using either must raise nothing.
    clock->AdvanceSeconds(10.0);
    ad->Load({});
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    ad.reset();
    EXPECT_EQ(log.Events(), Events{});
}

}  // namespace
}  // namespace engine::services::test

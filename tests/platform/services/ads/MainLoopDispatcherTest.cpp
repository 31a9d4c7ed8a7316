/*
 * Drives MainLoopDispatcher through Post, PostFor, Drain and Close. Work is queued from the test's
 * own thread, from several threads at once, or by ad listeners of the house network, and it runs
 * when the test calls Drain, whose return value is the number of tasks that ran. The tests fix
 * what belongs to one drain, when a task is dropped instead of run, and what Post and Drain answer
 * once the dispatcher is closed or already draining.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/ads/MainLoopDispatcher.h"
#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

// Ad listeners on the network's thread hand their work over; it runs in the next drain only,
// on the main thread, in the order the events came.
TEST_F(HouseAdTest, WorkPostedFromTheNetworkRunsInTheNextDrainInOrder) {
    Open(CertainConfig());
    MainLoopDispatcher mainLoop;
    std::vector<std::string> ran;
    // Each task ANDs its own check into this flag, so one run on a wrong thread leaves it false
    // for good. It would also stay true if nothing ran, which the comparison of the recorded names
    // rules out.
    bool ranOnMainThread = true;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The name is copied into the listener and again into the posted task, because the task runs
    // in a later drain, long after the parameter of this lambda is gone.
    auto hand = [&](std::string what) {
        return [&, what] {
            mainLoop.Post([&, what] {
                ranOnMainThread = ranOnMainThread && std::this_thread::get_id() == mainThread;
                ran.push_back(what);
            });
        };
    };
    AdEvents events;
    events.loaded = hand("loaded");
    events.opened = hand("opened");
    events.impression = hand("impression");
    const std::unique_ptr<FullScreenAd> ad = network->CreateInterstitial("unit", events);
    ad->Load({});
    Advance(1.0);
    ad->Show();
    Advance(0.1);
    // All the listeners have fired by now, yet nothing may have run before the test drains.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(mainLoop.Drain(), 3U);
    EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "opened", "impression"}));
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_EQ(mainLoop.Drain(), 0U);
}

TEST(MainLoopDispatcher, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    MainLoopDispatcher mainLoop;
    std::vector<int> ran;
    mainLoop.Post([&] {
        ran.push_back(1);
        mainLoop.Post([&] { ran.push_back(3); });
    });
    mainLoop.Post([&] { ran.push_back(2); });
    // The first drain takes the two tasks queued when it began. The one posted by the first task
    // stays behind, so the count is 2 and the number 3 appears only after the second drain.
    EXPECT_EQ(mainLoop.Drain(), 2U);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(mainLoop.Drain(), 1U);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainLoopDispatcher, KeepsTheOrderOfEachPostingThread) {
    MainLoopDispatcher mainLoop;
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    // One list per posting thread, sized before any thread starts. The lists are filled by tasks
    // inside Drain, on this thread alone, so they need no lock.
    std::vector<std::vector<int>> ran(kThreads);
    std::vector<std::thread> posters;
    for (int thread = 0; thread < kThreads; ++thread) {
        posters.emplace_back([&, thread] {
            for (int post = 0; post < kPosts; ++post) {
                mainLoop.Post(
                    [&, thread, post] { ran[static_cast<std::size_t>(thread)].push_back(post); });
            }
        });
    }
    std::size_t total = 0;
    // Draining goes on while the threads are still posting, until 4 * 500 = 2000 tasks have run.
    while (total < kThreads * kPosts) {
        total += mainLoop.Drain();
        if (total < kThreads * kPosts) {
            std::this_thread::yield();
        }
    }
    // A std::thread that is still joinable when destroyed ends the program, so each is joined
    // before the vector goes.
    for (auto& poster : posters) {
        poster.join();
    }
    // How the threads interleave is left open; only the sequence within each thread is checked.
    for (const std::vector<int>& posts : ran) {
        ASSERT_EQ(posts.size(), static_cast<std::size_t>(kPosts));
        EXPECT_TRUE(std::ranges::is_sorted(posts));
    }
}

TEST(MainLoopDispatcher, WorkForAnObjectThatIsGoneIsDropped) {
    MainLoopDispatcher mainLoop;
    std::vector<std::string> ran;
    auto owner = std::make_unique<DispatchToken>();
    mainLoop.PostFor(*owner, [&] { ran.emplace_back("for the owner"); });
    mainLoop.Post([&] { ran.emplace_back("for anyone"); });
    // The token dies between the post and the drain. Its task is skipped and not counted, so Drain
    // reports 1 for two posts.
    owner.reset();
    EXPECT_EQ(mainLoop.Drain(), 1U);
    EXPECT_EQ(ran, std::vector<std::string>{"for anyone"});
}

TEST(MainLoopDispatcher, ATaskMayDestroyTheOwnerOfTheTasksAfterIt) {
    MainLoopDispatcher mainLoop;
    auto owner = std::make_unique<DispatchToken>();
    int ran = 0;
    // Both tasks are queued while the owner still lives, and the first destroys it in the middle
    // of the drain. Checking the owners once at the start would let the second task run, so the
    // check has to come just before each task.
    mainLoop.Post([&] { owner.reset(); });
    mainLoop.PostFor(*owner, [&] { ++ran; });
    mainLoop.Drain();
    EXPECT_EQ(ran, 0);
}

TEST(MainLoopDispatcher, ClosedAtShutdownItDropsWhatIsQueuedAndEveryLaterPost) {
    MainLoopDispatcher mainLoop;
    int ran = 0;
    // While queued, the task holds a second reference to this value. A count back at 1 shows that
    // Close destroyed the task itself rather than leaving it to be skipped later.
    auto counted = std::make_shared<int>(0);
    EXPECT_TRUE(mainLoop.Post([&ran, counted] { ++ran; }));
    mainLoop.Close();
    EXPECT_TRUE(mainLoop.IsClosed());
    EXPECT_EQ(counted.use_count(), 1);  // The queued task, and what it held, are gone.
    EXPECT_FALSE(mainLoop.Post([&] { ++ran; }));
    EXPECT_EQ(mainLoop.QueuedCount(), 0U);
    EXPECT_EQ(mainLoop.Drain(), 0U);
    EXPECT_EQ(ran, 0);
}

TEST(MainLoopDispatcher, ClosingFromATaskDropsTheRestOfTheDrain) {
    MainLoopDispatcher mainLoop;
    int ran = 0;
    mainLoop.Post([&] { mainLoop.Close(); });
    mainLoop.Post([&] { ++ran; });
    // The closing task counts as run; the one behind it is dropped although the drain had already
    // begun.
    EXPECT_EQ(mainLoop.Drain(), 1U);
    EXPECT_EQ(ran, 0);
}

// The network keeps raising after the game has shut its main loop: nothing queues up.
TEST_F(HouseAdTest, ListenersPostingAfterShutdownAreRefused) {
    Open(CertainConfig());
    MainLoopDispatcher mainLoop;
    std::atomic<int> refused = 0;
    AdEvents events;
    events.loaded = [&] {
        if (!mainLoop.Post([] {})) {
            ++refused;
        }
    };
    const std::unique_ptr<FullScreenAd> ad = network->CreateInterstitial("unit", events);
    ad->Load({});
    // Closing falls between Load and the advance that raises the loaded event, so the listener
    // finds the dispatcher already closed.
    mainLoop.Close();
    Advance(1.0);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(mainLoop.QueuedCount(), 0U);
}

TEST(MainLoopDispatcher, ADrainFromInsideATaskIsRefused) {
    MainLoopDispatcher mainLoop;
    LogCapture capture;
    // Starts at 1 so that a 0 can only have come from the nested Drain.
    std::size_t inner = 1;
    mainLoop.Post([&] { inner = mainLoop.Drain(); });
    mainLoop.Post([] {});
    // Refusing the nested call must not disturb the outer one, which still runs the second task
    // and reports both.
    EXPECT_EQ(mainLoop.Drain(), 2U);
    EXPECT_EQ(inner, 0U);
    EXPECT_TRUE(capture.ContainsPart("drained the main-loop queue"));
}

}  // namespace
}  // namespace engine::services::test

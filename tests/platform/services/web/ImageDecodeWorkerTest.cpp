/*
 * Feeds a decode worker with encoded pictures and checks the moments at which a job may turn done:
 * in Poll, in its own Cancel, or when the worker is destroyed. Jobs are handles that can outlive
 * the worker, and PollUntilDone plays the part of the main loop for them. An empty error in the
 * result means the picture was decoded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/services/web/ImageDecodeWorker.h"
#include "tests/platform/services/web/TestPictures.h"

namespace engine::services::test {
namespace {

// False when the deadline passed first; it only keeps a broken build from hanging.
bool PollUntilDone(ImageDecodeWorker& worker, const std::vector<ImageDecodeJob*>& jobs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Polling comes before the check, because a job that was merely submitted turns done only
        // here.
        worker.Poll();
        bool allDone = true;
        for (const ImageDecodeJob* job : jobs) {
            allDone = allDone && job->IsDone();
        }
        if (allDone) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(ImageDecodeWorker, ResultsReachTheirJobsOnlyThroughPoll) {
    ImageDecodeWorker worker;
    ImageDecodeJob picture = worker.Submit(EncodePng(5, 3, 4, NoisePixels(5, 3, 4)));
    ImageDecodeJob junk = worker.Submit("<html>");
    // Time for the worker to finish both, were it to hand results over by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(picture.IsDone()) << "decoded or not, nothing changes before Poll";
    EXPECT_FALSE(junk.IsDone());

    ASSERT_TRUE(PollUntilDone(worker, {&picture, &junk}));
    EXPECT_EQ(picture.Get().error, "");
    EXPECT_EQ(picture.Get().image.width, 5);
    EXPECT_EQ(picture.Get().image.rgba, NoisePixels(5, 3, 4));
    EXPECT_NE(junk.Get().error.find("not a picture"), std::string::npos);
}

TEST(ImageDecodeWorker, JobsNoLongerWantedDoNotHoldUpTheOthers) {
    ImageDecodeWorker worker;
    const std::string png = EncodePng(64, 64, 4, NoisePixels(64, 64, 4));
    std::optional<ImageDecodeJob> dropped = worker.Submit(png);
    ImageDecodeJob cancelled = worker.Submit(png);
    ImageDecodeJob kept = worker.Submit(png);
    // Both unwanted jobs were submitted before the kept one, so they would delay it if the worker
    // insisted on delivering them.
    dropped.reset();
    cancelled.Cancel();
    // No Poll has run yet: Cancel ends the job by itself and leaves an error in its result.
    EXPECT_TRUE(cancelled.IsDone());
    EXPECT_NE(cancelled.Get().error, "");

    ASSERT_TRUE(PollUntilDone(worker, {&kept}));
    EXPECT_EQ(kept.Get().image.width, 64);
}

// Run under the sanitizer presets, this also shows that nothing queued leaks.
TEST(ImageDecodeWorker, ShuttingDownWithAQueueEndsEveryJob) {
    const std::string png = EncodePng(512, 512, 4, NoisePixels(512, 512, 4));
    std::vector<ImageDecodeJob> jobs;
    {
        // The inner scope destroys the worker while the jobs live on, without a single Poll.
        ImageDecodeWorker worker;
        for (int i = 0; i < 40; ++i) {
            jobs.push_back(worker.Submit(png));
        }
    }
    for (const ImageDecodeJob& job : jobs) {
        ASSERT_TRUE(job.IsDone());
        const ImageDecodeResult& result = job.Get();
        // How many of the 40 pictures get decoded before the shutdown depends on timing, so either
        // ending is accepted for each job, but no job may stay unfinished.
        if (result.error.empty()) {
            EXPECT_EQ(result.image.width, 512);
        } else {
            EXPECT_EQ(result.error, "the picture decoder was shut down");
        }
    }
}

}  // namespace
}  // namespace engine::services::test

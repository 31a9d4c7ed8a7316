/*
 * Decodes pictures one at a time on a background thread. Submit queues the bytes and returns a
 * job, Run decodes them into a finished list, and Poll copies the results into the jobs' states.
 * The worker holds those states weakly, so dropping a job cancels interest in it. Results appear
 * only when Poll is called.
 */
#include "platform/services/web/ImageDecodeWorker.h"

#include <utility>

namespace engine::services {

ImageDecodeWorker::ImageDecodeWorker(ImageLimits limits)
    : limits_(limits), thread_([this] { Run(); }) {
}

// After the join no other thread touches the queues. Poll first delivers what was decoded, then
// the jobs still waiting are marked done with an error, so none stays pending forever.
ImageDecodeWorker::~ImageDecodeWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    Poll();
    for (Queued& job : queued_) {
        if (const std::shared_ptr<ImageDecodeJob::State> state = job.state.lock()) {
            state->result.error = "the picture decoder was shut down";
            state->done = true;
        }
    }
}

ImageDecodeJob ImageDecodeWorker::Submit(std::string bytes) {
    auto state = std::make_shared<ImageDecodeJob::State>();
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(Queued{state, std::move(bytes)});
    }
    wake_.notify_one();
    return ImageDecodeJob(std::move(state));
}

void ImageDecodeWorker::Poll() {
    std::deque<Finished> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& job : finished) {
        if (const std::shared_ptr<ImageDecodeJob::State> state = job.state.lock()) {
            state->result = std::move(job.result);
            state->done = true;
        }
    }
}

void ImageDecodeWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
            return;
        }
        Queued job = std::move(queued_.front());
        queued_.pop_front();
        // Nobody holds the job any more, so the decoding is skipped.
        if (job.state.expired()) {
            continue;
        }
        // Decoding runs unlocked so that Submit and Poll need not wait for it.
        lock.unlock();
        ImageDecodeResult result = DecodeImage(job.bytes, limits_);
        job.bytes = {};
        lock.lock();
        finished_.push_back(Finished{std::move(job.state), std::move(result)});
    }
}

}  // namespace engine::services

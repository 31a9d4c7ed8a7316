#pragma once

// Decodes pictures on one background thread so a large one never stalls a frame. Submit() queues
// the bytes; Poll(), called once per frame on the main thread, hands finished pictures to their
// handles. A job whose handle is dropped or cancelled is skipped if it has not started.
// Destroying the worker drops the queue and waits only for the picture being decoded, which the
// size limits keep short; jobs left unfinished end with an error.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/web/ImageDecoder.h"
#include "platform/services/web/PendingResult.h"

namespace engine::services {

using ImageDecodeJob = PendingResult<ImageDecodeResult>;

class ImageDecodeWorker {
public:
    explicit ImageDecodeWorker(ImageLimits limits = {});
    ~ImageDecodeWorker();
    ImageDecodeWorker(const ImageDecodeWorker&) = delete;
    ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

    // Main thread.
    ImageDecodeJob Submit(std::string bytes);

    // Main thread, once per frame: finished jobs get their results.
    void Poll();

private:
    // The worker thread touches only these weak references (to see whether a job is still
    // wanted), never the states themselves, which belong to the main thread.
    struct Queued {
        std::weak_ptr<ImageDecodeJob::State> state;
        std::string bytes;
    };
    struct Finished {
        std::weak_ptr<ImageDecodeJob::State> state;
        ImageDecodeResult result;
    };

    void Run();

    const ImageLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<Queued> queued_;
    std::deque<Finished> finished_;
    std::thread thread_;
};

}  // namespace engine::services

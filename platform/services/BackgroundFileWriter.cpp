/*
 * Passes file writes from callers to one worker thread through a queue guarded by mutex_. Replace
 * queues a write and wakes the thread; Run moves it to current_, writes it with the lock released
 * and then clears current_. Pending and Idle look at both places, so a write stays visible until
 * its attempt ends.
 */
#include "platform/services/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>

#include "platform/engine/log/Log.h"
#include "platform/services/WholeFileReplace.h"

namespace engine::services {

// thread_ is the last member declared, so the mutex, flag and queue that Run uses exist before it
// starts.
BackgroundFileWriter::BackgroundFileWriter() : thread_([this] { Run(); }) {
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFileWriter::Replace(std::filesystem::path file, std::string bytes,
                                   std::string what) {
    {
        const std::lock_guard lock(mutex_);
        // The older copy would be overwritten at once anyway.
        std::erase_if(queued_, [&file](const Write& write) { return write.file == file; });
        queued_.push_back(Write{std::move(file),
                                std::make_shared<const std::string>(std::move(bytes)),
                                std::move(what)});
    }
    wake_.notify_one();
}

std::shared_ptr<const std::string> BackgroundFileWriter::Pending(
    const std::filesystem::path& file) const {
    const std::lock_guard lock(mutex_);
    // A queued write is newer than the one in progress, so it is looked for first.
    const auto queued = std::find_if(queued_.begin(), queued_.end(),
                                     [&file](const Write& write) { return write.file == file; });
    if (queued != queued_.end()) {
        return queued->bytes;
    }
    if (current_ != nullptr && current_->file == file) {
        return current_->bytes;
    }
    return nullptr;
}

bool BackgroundFileWriter::Idle() const {
    const std::lock_guard lock(mutex_);
    return queued_.empty() && current_ == nullptr;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Stopping still finishes what was given.
        if (queued_.empty()) {
            return;
        }
        current_ = std::make_shared<const Write>(std::move(queued_.front()));
        queued_.pop_front();
        const std::shared_ptr<const Write> write = current_;
        // The disk work runs unlocked, so Replace, Pending and Idle do not wait for it.
        lock.unlock();
        const std::string problem = ReplaceWholeFile(write->file, *write->bytes);
        if (!problem.empty()) {
            Log::Warning("Could not save " + write->what + " (" + problem +
                         "); the earlier copy stays");
        }
        lock.lock();
        // Cleared after a failure too, so Pending then sends readers back to the file on the disk.
        current_.reset();
    }
}

}  // namespace engine::services

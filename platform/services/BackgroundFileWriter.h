#pragma once

// Writes files whole on a thread of its own, so the disk's flush never stalls a frame. Each write
// replaces its file as ReplaceWholeFile does, so the old file is never left half-written. Writes
// apply in the order given; a newer write of a file replaces an older write of the same file that
// has not started. A write that fails is logged and leaves the old file. Destroying the writer
// (quitting the game) finishes every write given to it first, so nothing given is lost.
// Provided to game code as an outside service; its operations are for the main thread.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::services {

class BackgroundFileWriter {
public:
    BackgroundFileWriter();
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // `what` names the contents in the log line of a failure ("the remote settings").
    void Replace(std::filesystem::path file, std::string bytes, std::string what);

    // The bytes of the newest write of `file` that is not on the disk yet, so a reader in the same
    // run sees what was given last; null when the file on the disk is the latest.
    std::shared_ptr<const std::string> Pending(const std::filesystem::path& file) const;

    // True when every write given so far is on the disk or has failed.
    bool Idle() const;

private:
    struct Write {
        std::filesystem::path file;
        std::shared_ptr<const std::string> bytes;
        std::string what;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::deque<Write> queued_;
    // The write the thread is doing, still the latest of its file until it is on the disk.
    std::shared_ptr<const Write> current_;
    std::thread thread_;
};

}  // namespace engine::services

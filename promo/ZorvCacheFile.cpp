#include "promo/ZorvCacheFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/engine/log/Log.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/MoveAside.h"
#include "promo/FindService.h"

namespace ZORV_Kit {
namespace {

constexpr const char* kFileName = "ZORV_SettingsFile.zorv";
// Far above what a real list needs; a larger file is not one this game wrote.
constexpr std::size_t kMaxCacheBytes = std::size_t{4} << 20;

std::string Describe(int error) {
    return std::generic_category().message(error);
}

// Closes on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // 0, or the error of the close.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// 0, or the error that stopped the write.
int WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(step);
    }
    return 0;
}

// The empty text, or why the new copy did not replace the old one.
std::string WriteReplacing(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    FileDescriptor out(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0) {
        return "cannot create " + temporary.string() + ": " + Describe(errno);
    }
    int error = WriteAll(out.get(), bytes);
    if (error == 0 && ::fsync(out.get()) != 0) {
        error = errno;
    }
    if (const int closed = out.Close(); error == 0) {
        error = closed;
    }
    if (error == 0 && std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return "cannot write " + file.string() + ": " + Describe(error);
    }
    // The rename itself reaches the disk with the folder.
    if (const FileDescriptor folder(
            ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folder.get() >= 0) {
        ::fsync(folder.get());
    }
    return {};
}

}  // namespace

std::filesystem::path ZORV_Ads::CacheFile() {
    const engine::services::PrivateStorage* storage =
        FindService<engine::services::PrivateStorage>();
    if (storage == nullptr || storage->folder.empty()) {
        return {};
    }
    return storage->folder / kFileName;
}

bool ZORV_Ads::SaveZORV_DataFile(const ZORV_Data& data) {
    const std::filesystem::path file = CacheFile();
    if (file.empty()) {
        engine::Log::Warning("The remote settings are not cached: this run has no data folder");
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const std::string problem = WriteReplacing(file, EncodeZorvData(data));
    if (!problem.empty()) {
        engine::Log::Warning("The remote settings are not cached (" + problem +
                             "); the earlier cache stays");
        return false;
    }
    return true;
}

std::optional<ZORV_Data> ZORV_Ads::GetData() {
    const std::filesystem::path file = CacheFile();
    std::error_code missing;
    if (file.empty() || !std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> bytes =
        engine::services::ReadBoundedFile(file, kMaxCacheBytes, error);
    std::optional<ZORV_Data> data;
    if (bytes) {
        data = DecodeZorvData(*bytes, error);
    }
    if (data) {
        return data;
    }
    const engine::services::MoveAsideResult moved =
        engine::services::MoveDamagedFileAside(file, std::chrono::system_clock::now());
    engine::Log::Warning("The cached remote settings cannot be read (" + error + "); " +
                         (moved.movedTo.empty() ? "and cannot be moved aside: " + moved.error
                                                : "moved to " + moved.movedTo.string()) +
                         "; going on without them");
    return std::nullopt;
}

}  // namespace ZORV_Kit

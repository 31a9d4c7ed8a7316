/*
 * Keeps the first error as an errno value through write, flush, close and rename, and turns it
 * into text only at the end. The flush and the rename run only while there is no error, and a
 * failed attempt removes the temporary copy.
 */
#include "platform/services/WholeFileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/services/FileDescriptor.h"

namespace engine::services {
namespace {

std::string Describe(int error) {
    return std::generic_category().message(error);
}

// 0, or the error that stopped the write.
int WriteAll(int fd, const std::string& bytes) {
    // write() may take fewer bytes than asked: after 100 of 300, the next turn writes 200 from
    // offset 100.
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

}  // namespace

std::string ReplaceWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    // Not checked, because a folder that could not be made shows up when the open below fails.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::path temporary = file;
    temporary += ".new";
    FileDescriptor out(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0) {
        return "cannot create " + temporary.string() + ": " + Describe(errno);
    }
    int error = WriteAll(out.get(), bytes);
    // Flushed before the rename, or a crash could leave the file's name on bytes that never
    // reached the disk.
    if (error == 0 && ::fsync(out.get()) != 0) {
        error = errno;
    }
    // Closed even after an error, but the earlier error is the one reported.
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

}  // namespace engine::services

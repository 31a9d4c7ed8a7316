/*
 * Opens the file, checks its type and size, then reads until the end or until one byte past the
 * cap. That extra byte tells a file that grew after the size check from one that just fits. The
 * descriptor closes itself on every return.
 */
#include "platform/services/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/services/FileDescriptor.h"

namespace engine::services {
namespace {

std::string TooLarge(std::size_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

}  // namespace

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
    // Non-blocking, so that opening a pipe returns at once; the type check then refuses it.
    const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the checks concern the very file that is read
    // even if the name changes meanwhile.
    if (fstat(fd.get(), &status) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        error = TooLarge(maxBytes);
        return std::nullopt;
    }
    // The file may grow while it is read; never take more than the cap.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer does not prove that the file has ended, so it grows to give read some
        // room. With a cap of 1000, a 100-byte file gets a 1001-byte buffer and the next read
        // returns 0.
        if (filled == bytes.size()) {
            if (bytes.size() >= maxBytes + 1) {
                break;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t got = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        // A signal came before any data did; nothing is lost by asking again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        error = TooLarge(maxBytes);
        return std::nullopt;
    }
    // Cuts off the zero bytes that no read filled.
    bytes.resize(filled);
    return bytes;
}

}  // namespace engine::services

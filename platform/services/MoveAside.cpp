/*
 * Gives a damaged file a UTC-stamped name that nothing occupies, then brings its SQLite companions
 * along under the same name. MoveDamagedFileAside tries candidate names in turn, rejects one if it
 * or a companion name derived from it is occupied, and moves the main file before its companions.
 * A failed rename comes back as error text.
 */
#include "platform/services/MoveAside.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine::services {
namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};
constexpr int kMaxCandidates = 1000;

// The stamp resolves to one second, so two moves of a file within the same second share a base
// name and differ only by the numeric suffix.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return {text.data(), length};
}

// Appends without a path separator, so "prefs.db" becomes "prefs.db-wal" and not a file inside a
// folder.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Links are not followed, so a dangling link counts as occupied. So does a path whose status
// cannot be read, because only a definite "not found" frees a name.
bool Occupied(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

bool AnyOccupied(const std::filesystem::path& target) {
    if (Occupied(target)) {
        return true;
    }
    for (const std::string_view suffix : kCompanionSuffixes) {
        if (Occupied(WithSuffix(target, suffix))) {
            return true;
        }
    }
    return false;
}

// rename(2) silently replaces an existing target; this refuses with EEXIST instead.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    return errno;
}

std::string Describe(int error) {
    return std::generic_category().message(error);
}

std::string MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& target) {
    for (const std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        const int error = RenameNoReplace(companion, WithSuffix(target, suffix));
        // A companion that does not exist is normal. Any other error stops here, with the main
        // file already at its new name.
        if (error != 0 && error != ENOENT) {
            return "moved " + file.string() + " to " + target.string() + " but not " +
                   companion.string() + ": " + Describe(error);
        }
    }
    return {};
}

}  // namespace

MoveAsideResult MoveDamagedFileAside(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp(now);
    for (int candidate = 1; candidate <= kMaxCandidates; ++candidate) {
        const std::filesystem::path target =
            candidate == 1 ? base : base + "-" + std::to_string(candidate);
        if (AnyOccupied(target)) {
            continue;
        }
        const int error = RenameNoReplace(file, target);
        // Something took the name after the check above; the rename changed nothing, so the next
        // candidate is tried.
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            return {{}, "cannot rename " + file.string() + ": " + Describe(error)};
        }
        std::string companionError = MoveCompanions(file, target);
        if (!companionError.empty()) {
            return {{}, std::move(companionError)};
        }
        return {target, {}};
    }
    return {{}, "every name like " + base + " is taken"};
}

}  // namespace engine::services

#pragma once

// Moving a damaged database file out of the way without losing or overwriting anything.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine::services {

struct MoveAsideResult {
    std::filesystem::path movedTo;  // Empty when the file could not be moved.
    std::string error;
};

// Renames file to "<name>.corrupt-<UTC yyyyMMdd-HHmmss>" (with "-2", "-3", ... when that is
// taken), together with SQLite's -wal, -shm and -journal companions, which keep their suffixes.
// Never replaces an existing file. Fails if any companion stays behind, because SQLite would
// replay a stale log into a fresh database at the old name.
MoveAsideResult MoveDamagedFileAside(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now);

}  // namespace engine::services

#pragma once

// Replaces a file whole: the new bytes go to "<file>.new", are flushed to the disk and renamed
// over the file, and the folder is flushed so the rename lasts too. A crash or a full disk leaves
// the old file or the new one, never half of either. The file's folder is made when missing.
// Blocks for the disk's flush, so the game calls it off the main thread.

#include <filesystem>
#include <string>

namespace engine::services {

// Empty, or why the new copy did not replace the old one (which then stays as it was).
std::string ReplaceWholeFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine::services

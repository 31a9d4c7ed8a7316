/*
 * Copies files and folder trees, and deletes inside the data folder, with link checks around each
 * operation. CopyFolder resolves and checks both ends, then CopyTree walks the source recursively,
 * passing one FolderCopy down by reference. CopyFile and CopyTree both end in CopyOneFile, which
 * decides about links and existing files at the destination. Failures are logged and end just the
 * item concerned, so a folder copy can be partial.
 */
#include <algorithm>
#include <set>
#include <system_error>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Resources.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

namespace fs = std::filesystem;

// Both paths already resolved. `Strictly` leaves out the folder itself.
enum class Within : bool { OrSame, Strictly };
// Works on path text alone, which is why both sides must be resolved first. With outer /a/b, an
// inner /a/b/c gives "c" and passes, /a/x gives "../x" and fails, and /a/b itself gives ".", which
// passes for OrSame. An empty result means no relative path exists between the two.
bool IsWithin(const fs::path& inner, const fs::path& outer, Within within) {
    const fs::path relative = inner.lexically_relative(outer);
    if (relative.empty() || *relative.begin() == "..") {
        return false;
    }
    return within == Within::OrSame || relative != ".";
}

// Compares whole components, so a name such as "a..b" is not taken for a step up.
bool HasParentStep(const fs::path& path) {
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// One file, never written through a link at the destination. True when it was copied.
bool CopyOneFile(const fs::path& source, const fs::path& dest, bool overwrite,
                 std::string_view caller) {
    const std::string prefix = "Utils-" + std::string(caller) + ": ";
    std::error_code error;
    // Looks at the link itself, not its target, so a link that points nowhere is caught as well.
    const fs::file_status destStatus = fs::symlink_status(dest, error);
    if (fs::is_symlink(destStatus)) {
        engine::Log::Error(prefix + dest.string() +
                           " is a symbolic link; nothing is copied through it");
        return false;
    }
    if (fs::exists(destStatus) && !overwrite) {
        engine::Log::Warning(prefix + dest.string() + " exists and is kept");
        return false;
    }
    // With `none`, copy_file still fails if a file has appeared at the destination since the check
    // above.
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(source, dest, options, error)) {
        engine::Log::Error(prefix + "cannot copy " + source.string() + " to " + dest.string() +
                           ": " + error.message());
        return false;
    }
    return true;
}

// State shared by the whole recursion: root and overwrite stay fixed, while open grows on the way
// down and shrinks on the way back.
struct FolderCopy {
    // The resolved top of the copy: links may point anywhere inside it, nowhere else.
    fs::path root;
    bool overwrite = false;
    // The resolved folders being copied, so a link back up one of them is not followed.
    std::set<fs::path> open;
};

// Where an entry of the source really is, or nothing (logged) when it leads out of the tree.
std::optional<fs::path> InsideTarget(const fs::directory_entry& entry, const FolderCopy& copy) {
    std::error_code error;
    // Resolves every link on the way and requires the target to exist, so a dangling link ends in
    // the error branch.
    const fs::path target = fs::canonical(entry.path(), error);
    if (error) {
        engine::Log::Error("Utils-CopyFolder: skipped " + entry.path().string() + ": " +
                           error.message());
        return std::nullopt;
    }
    if (!IsWithin(target, copy.root, Within::OrSame)) {
        engine::Log::Error("Utils-CopyFolder: skipped " + entry.path().string() +
                           ": it links outside " + copy.root.string());
        return std::nullopt;
    }
    return target;
}

// Expects a resolved source folder that is already in copy.open. Files are copied as they are met,
// while subfolders are collected and entered afterwards.
void CopyTree(const fs::path& sourceFolder, const fs::path& destFolder, FolderCopy& copy) {
    std::error_code error;
    const fs::file_status destStatus = fs::symlink_status(destFolder, error);
    if (fs::is_symlink(destStatus)) {
        engine::Log::Error("Utils-CopyFolder: " + destFolder.string() +
                           " is a symbolic link; nothing is copied through it");
        return;
    }
    if (!fs::exists(destStatus)) {
        // create_directories also returns false, without an error, when the folder is already
        // there; only false together with an error is a failure.
        if (!fs::create_directories(destFolder, error) && error) {
            engine::Log::Error("Utils-CopyFolder: cannot create " + destFolder.string() + ": " +
                               error.message());
            return;
        }
        engine::Log::Info("Creating Directory... " + destFolder.string());
        ++Utils::CopiedFolders;
    } else if (!fs::is_directory(destStatus)) {
        engine::Log::Error("Utils-CopyFolder: " + destFolder.string() + " is not a folder");
        return;
    }

    std::vector<fs::directory_entry> entries;
    // An iterator that cannot open the folder equals the end iterator, so the loop body is skipped
    // and the error is picked up after it.
    for (const auto& entry : fs::directory_iterator(sourceFolder, error)) {
        entries.push_back(entry);
    }
    if (error) {
        engine::Log::Error("Utils-CopyFolder: cannot read " + sourceFolder.string() + ": " +
                           error.message());
        return;
    }
    // Directory order is unspecified; sorting makes the copy and its log repeatable.
    std::sort(entries.begin(), entries.end());

    struct Folder {
        fs::path entry;
        fs::path target;
        fs::path dest;
    };
    std::vector<Folder> folders;
    for (const auto& entry : entries) {
        const std::optional<fs::path> target = InsideTarget(entry, copy);
        if (!target) {
            continue;
        }
        // Named after the entry, not its target: a link "b" to a folder "a" arrives as a real
        // folder "b".
        const fs::path dest = destFolder / entry.path().filename();
        if (fs::is_directory(*target, error)) {
            folders.push_back({entry.path(), *target, dest});
        } else if (CopyOneFile(*target, dest, copy.overwrite, "CopyFolder")) {
            engine::Log::Info("Copying... " + dest.string());
            ++Utils::CopiedFiles;
        }
    }
    for (const Folder& folder : folders) {
        // Insertion fails when the folder is already open further up. A link root/a/back to root
        // is refused this way, because root is in the set from the start.
        if (!copy.open.insert(folder.target).second) {
            engine::Log::Error("Utils-CopyFolder: skipped " + folder.entry.string() +
                               ": it leads back into a folder being copied");
            continue;
        }
        CopyTree(folder.target, folder.dest, copy);
        // Closed again once done, so two sibling links to one folder are both copied; only a link
        // into a folder still in progress is refused.
        copy.open.erase(folder.target);
    }
}

}  // namespace

void Utils::CopyFile(const fs::path& sourceFile, const fs::path& destFile, bool i_Overwrite) {
    std::error_code error;
    if (!fs::exists(sourceFile, error)) {
        engine::Log::Error("Utils-CopyFile: there is no file at " + sourceFile.string());
        return;
    }
    const fs::path folder = destFile.parent_path();
    // A bare file name has an empty parent, meaning the current directory, and needs no folder
    // created.
    if (!folder.empty() && !fs::exists(folder, error) && !fs::create_directories(folder, error)) {
        engine::Log::Error("Utils-CopyFile: cannot create " + folder.string() + ": " +
                           error.message());
        return;
    }
    CopyOneFile(sourceFile, destFile, i_Overwrite, "CopyFile");
}

void Utils::CopyFolder(const fs::path& sourceFolder, const fs::path& destFolder, bool /*i_Debug*/,
                       bool i_Overwrite) {
    std::error_code error;
    // The root must be canonical because IsWithin compares it with the canonical target of each
    // entry.
    const fs::path root = fs::canonical(sourceFolder, error);
    if (error || !fs::is_directory(root, error)) {
        engine::Log::Error("Utils-CopyFolder: there is no folder at " + sourceFolder.string());
        return;
    }
    // A copy inside its own source would go on copying itself.
    if (IsWithin(fs::weakly_canonical(destFolder, error), root, Within::OrSame)) {
        engine::Log::Error("Utils-CopyFolder: " + destFolder.string() + " is inside " +
                           sourceFolder.string() + "; a folder is not copied into itself");
        return;
    }
    FolderCopy copy{root, i_Overwrite, {root}};
    CopyTree(root, destFolder, copy);
}

// Without a current engine the path is empty, so callers have to check for that before building on
// it.
fs::path Utils::DataFolder() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->resources().assetsFolder() : fs::path{};
}

// Returns true only after a deletion. A missing target gives false without a log line, while a
// refusal or an exception gives false with one. The filesystem calls here throw on failure, and
// the catch below turns that into the same false.
bool Utils::RemoveFileOrDirectoryRelativePath(std::string_view i_Path) {
    try {
        const fs::path dataFolder = DataFolder();
        // Joined as text because operator/ would let an absolute i_Path replace the data folder.
        // The caller brings the separator: with /data, "/x" gives /data/x, while "x" gives /datax,
        // which the containment check refuses.
        const fs::path path = dataFolder.string() + std::string(i_Path);
        const std::string refused = "Utils-RemoveFileOrDirectoryRelativePath: refused " +
                                    path.string() + ": it is not inside the data folder " +
                                    dataFolder.string();
        // With an empty data folder, i_Path alone would be the whole path, so this has to stop
        // before anything is resolved.
        if (dataFolder.empty() || !fs::is_directory(dataFolder)) {
            engine::Log::Error(
                "Utils-RemoveFileOrDirectoryRelativePath: there is no data folder to delete in");
            return false;
        }
        // The path comes from the caller: it may not climb out, and no link along it (itself
        // included) may lead out either.
        if (HasParentStep(fs::path(i_Path)) ||
            !IsWithin(fs::weakly_canonical(path), fs::canonical(dataFolder), Within::Strictly)) {
            engine::Log::Error(refused);
            return false;
        }
        // The status is that of the link, not its target: a link to a folder takes the second
        // branch, where remove deletes the link and leaves the folder's contents.
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_directory(status)) {
            fs::remove_all(path);
        } else if (fs::exists(status)) {
            fs::remove(path);
        } else {
            return false;
        }
        engine::Log::Error("Deleted " + path.string());
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("Exception: " + std::string(error.what()) +
                           "  Stack: Utils.RemoveFileOrDirectoryRelativePath(" +
                           std::string(i_Path) + ")");
        return false;
    }
}

}  // namespace BrimoSDKSlim

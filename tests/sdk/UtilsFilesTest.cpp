/*
 * Checks copying and deleting on disk, using real files in a temporary folder. The copy tests
 * follow file contents, the running counters and the log, and then the cases where a link or a
 * nested destination would lead the copy astray. The delete tests give the engine a data folder
 * inside the temporary one, so that files beside it can show whether a deletion got out. Refusals
 * and failures come back as a log line and, for deletions, as false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "sdk/Utils.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using BrimoSDKSlim::Utils;

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// rather than throws.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Files : public ::testing::Test {
protected:
    // The counters are static and add up over calls, so they are set back here to keep one test's
    // copies out of the next one's totals.
    void SetUp() override {
        Utils::CopiedFiles = 0;
        Utils::CopiedFolders = 0;
    }
    testing_support::TempFolder temp;
};

TEST_F(Files, CopyFileMakesTheFolderAndOverwritesOnlyWhenAsked) {
    const fs::path source = temp.Write("in/a.txt", "new");
    const fs::path dest = temp.path() / "out/deep/a.txt";
    Utils::CopyFile(source, dest, false);
    EXPECT_EQ(Read(dest), "new");

    // Gives the destination a different text, so that keeping it and overwriting it can be told
    // apart.
    temp.Write("out/deep/a.txt", "old");
    engine::LogCapture log;
    Utils::CopyFile(source, dest, false);
    EXPECT_EQ(Read(dest), "old");
    EXPECT_TRUE(log.Contains("Utils-CopyFile: " + dest.string() + " exists and is kept"));
    Utils::CopyFile(source, dest, true);
    EXPECT_EQ(Read(dest), "new");

    Utils::CopyFile(temp.path() / "in/none.txt", dest, true);
    EXPECT_TRUE(log.Contains("Utils-CopyFile: there is no file at " +
                             (temp.path() / "in/none.txt").string()));
}

TEST_F(Files, CopyFolderCopiesTheTreeCountingAndNamingWhatItMakes) {
    temp.Write("src/one.txt", "1");
    temp.Write("src/sub/two.txt", "2");
    temp.Write("src/sub/inner/three.txt", "3");
    const fs::path dest = temp.path() / "dest";
    engine::LogCapture log;
    Utils::CopyFolder(temp.path() / "src", dest, false, false);
    EXPECT_EQ(Read(dest / "sub/inner/three.txt"), "3");
    EXPECT_EQ(Utils::CopiedFiles, 3);
    // The destination folder itself counts: dest, sub and inner make three.
    EXPECT_EQ(Utils::CopiedFolders, 3);
    EXPECT_TRUE(log.Contains("Creating Directory... " + dest.string()));
    EXPECT_TRUE(log.Contains("Copying... " + (dest / "sub" / "two.txt").string()));

    // Again without overwriting: the folders are there, the files are kept.
    temp.Write("src/one.txt", "changed");
    // The last argument asks for overwriting. Without it the kept files are not counted, and
    // neither are folders that already exist.
    Utils::CopyFolder(temp.path() / "src", dest, true, false);
    EXPECT_EQ(Read(dest / "one.txt"), "1");
    EXPECT_EQ(Utils::CopiedFolders, 3);
    Utils::CopyFolder(temp.path() / "src", dest, true, true);
    EXPECT_EQ(Read(dest / "one.txt"), "changed");
    // Three files from the first call, none from the second and three from the last make 6.
    EXPECT_EQ(Utils::CopiedFiles, 6);
}

TEST_F(Files, CopyFolderFollowsNoLinkOutOfItsSourceNorWritesThroughOne) {
    const fs::path secret = temp.Write("outside/secret.txt", "secret");
    temp.Write("src/inside.txt", "in");
    // Four links with different targets: leak.txt and leakdir lead outside the source and are
    // skipped, alias.txt leads to a file inside it and is copied as that file's content, and loop
    // leads back to the source folder itself.
    fs::create_symlink(secret, temp.path() / "src/leak.txt");
    fs::create_symlink(temp.path() / "outside", temp.path() / "src/leakdir");
    fs::create_symlink(temp.path() / "src/inside.txt", temp.path() / "src/alias.txt");
    fs::create_symlink(temp.path() / "src", temp.path() / "src/loop");
    // The destination already holds a link to a file outside; copying must not write there.
    const fs::path victim = temp.Write("victim.txt", "keep me");
    fs::create_directories(temp.path() / "dest");
    fs::create_symlink(victim, temp.path() / "dest/inside.txt");

    engine::LogCapture log;
    // Overwriting is on, so the rule that keeps existing files cannot be what preserves
    // victim.txt.
    Utils::CopyFolder(temp.path() / "src", temp.path() / "dest", false, true);
    EXPECT_FALSE(fs::exists(temp.path() / "dest/leak.txt"));
    EXPECT_FALSE(fs::exists(temp.path() / "dest/leakdir"));
    EXPECT_FALSE(fs::exists(temp.path() / "dest/loop"));
    EXPECT_EQ(Read(temp.path() / "dest/alias.txt"), "in") << "a link inside the source is fine";
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_TRUE(log.ContainsPart("leak.txt: it links outside"));
    // The target of loop lies inside the source, so the test for outside links does not catch it.
    // It needs its own rule, or the copy would descend into the same folder without end.
    EXPECT_TRUE(log.ContainsPart("loop: it leads back into a folder being copied"));
    EXPECT_TRUE(log.ContainsPart("inside.txt is a symbolic link; nothing is copied through it"));

    const fs::path source = temp.Write("plain.txt", "plain");
    // Copying a single file follows the same rule: a destination that is a link is not written
    // through, even when overwriting is asked for.
    Utils::CopyFile(source, temp.path() / "dest/inside.txt", true);
    EXPECT_EQ(Read(victim), "keep me");
}

TEST_F(Files, CopyFolderIntoItselfIsRefused) {
    temp.Write("src/a.txt", "a");
    engine::LogCapture log;
    // The destination lies below the source, so the copy would come upon its own output. It is
    // refused before the folder is even created.
    Utils::CopyFolder(temp.path() / "src", temp.path() / "src/copy", false, false);
    EXPECT_FALSE(fs::exists(temp.path() / "src/copy"));
    EXPECT_TRUE(log.ContainsPart("a folder is not copied into itself"));
}

class RemoveUnderDataFolder : public Files {
protected:
    // Initialised in this order: the path, the folder on disk, then the engine that takes it as
    // its assets folder. The member made exists only to have the folder created in between.
    fs::path data = temp.path() / "Assets";
    bool made = fs::create_directories(data);
    engine::Engine engine{{.assetsFolder = data}};
};

TEST_F(RemoveUnderDataFolder, DeletesAFileOrAWholeFolderAndSaysSo) {
    temp.Write("Assets/Old/one.txt", "1");
    temp.Write("Assets/Old/deep/two.txt", "2");
    temp.Write("Assets/stale.txt", "x");
    engine::LogCapture log;
    EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/stale.txt"));
    EXPECT_TRUE(Utils::RemoveFileOrDirectoryRelativePath("/Old"));
    EXPECT_FALSE(fs::exists(data / "Old"));
    EXPECT_TRUE(log.Contains("Deleted " + data.string() + "/stale.txt"));
    EXPECT_TRUE(log.Contains("Deleted " + data.string() + "/Old"));
    // Emptied so that the check below sees only what the repeated deletion logs.
    log.Clear();
    EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath("/Old"));
    EXPECT_TRUE(log.Lines().empty()) << "nothing there: false, no message";
}

TEST_F(RemoveUnderDataFolder, RefusesEveryPathThatLeavesTheDataFolder) {
    const fs::path outside = temp.Write("outside/keep.txt", "keep");
    // Its name begins with the data folder's own name. Appended directly to ".../Assets", the path
    // "Sibling/keep.txt" names this file, so comparing the two paths as plain text would take it
    // for one inside.
    temp.Write("AssetsSibling/keep.txt", "keep");
    fs::create_symlink(temp.path() / "outside", data / "link");
    fs::create_symlink(outside, data / "file-link");
    fs::create_directories(data / "sub");

    // The paths climb out with "..", pass through or end at a link, or hit the sibling folder. The
    // last three, "", "/" and "/sub/..", name the data folder itself, which must not be deleted
    // either.
    for (const std::string path : {"/../outside/keep.txt", "/sub/../../outside", "/link/keep.txt",
                                   "/link", "/file-link", "Sibling/keep.txt", "", "/", "/sub/.."}) {
        engine::LogCapture log;
        EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath(path)) << path;
        EXPECT_TRUE(log.ContainsPart("Utils-RemoveFileOrDirectoryRelativePath: refused ")) << path;
    }
    EXPECT_EQ(Read(outside), "keep");
    EXPECT_TRUE(fs::exists(temp.path() / "AssetsSibling/keep.txt"));
    EXPECT_TRUE(fs::is_directory(data / "sub"));
    EXPECT_TRUE(fs::exists(data));

    // A path that only looks absolute is taken below the data folder, as every path is.
    EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath(outside.string()));
    EXPECT_EQ(Read(outside), "keep");
}

TEST_F(RemoveUnderDataFolder, AFailureIsCaughtAndReported) {
    engine::LogCapture log;
    // A name of 300 characters is longer than common file systems allow (255), so the file system
    // reports an error, not just a missing file.
    EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath("/" + std::string(300, 'x')));
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Exception: "));
    EXPECT_NE(log.Lines()[0].text.find("  Stack: "), std::string::npos);
}

// Uses no fixture, so no engine exists, and the data folder is taken from the engine.
TEST(RemoveWithoutAGame, SaysThereIsNoDataFolder) {
    engine::LogCapture log;
    EXPECT_FALSE(Utils::RemoveFileOrDirectoryRelativePath("/x"));
    EXPECT_TRUE(log.Contains(
        "Utils-RemoveFileOrDirectoryRelativePath: there is no data folder to delete in"));
}

}  // namespace

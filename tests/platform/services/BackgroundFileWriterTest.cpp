#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/log/Log.h"
#include "platform/services/BackgroundFileWriter.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services::test {
namespace {

// Waits for the writer's thread; the deadline only keeps a broken build from hanging.
bool WaitUntilIdle(const BackgroundFileWriter& writer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!writer.Idle()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One open and one read, so a rename meanwhile shows the old file or the new one whole.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class BackgroundFileWriterTest : public testing::Test {
protected:
    std::filesystem::path File(const char* name) const { return folder_.Path() / name; }

    TempFolder folder_;
};

// Many versions of two files given faster than the disk takes them: a reader always sees the
// newest given, the disk never goes back to an older one, and quitting writes the last.
TEST_F(BackgroundFileWriterTest, EachFileEndsWithItsLatestVersionAndNeverGoesBack) {
    const std::filesystem::path first = File("first.json");
    const std::filesystem::path second = File("nested/second.json");
    constexpr int kVersions = 200;
    {
        BackgroundFileWriter writer;
        int lastOnDisk = -1;
        for (int version = 0; version < kVersions; ++version) {
            writer.Replace(first, std::to_string(version), "the first file");
            writer.Replace(second, "second " + std::to_string(version), "the second file");
            const std::shared_ptr<const std::string> pending = writer.Pending(first);
            ASSERT_NE(pending, nullptr);
            EXPECT_EQ(*pending, std::to_string(version));
            const std::string onDisk = ReadWhole(first);
            if (!onDisk.empty()) {
                const int seen = std::stoi(onDisk);
                EXPECT_GE(seen, lastOnDisk) << "an older version replaced a newer one";
                EXPECT_LE(seen, version);
                lastOnDisk = seen;
            }
        }
    }
    EXPECT_EQ(ReadBytes(first), std::to_string(kVersions - 1));
    EXPECT_EQ(ReadBytes(second), "second " + std::to_string(kVersions - 1));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
        EXPECT_NE(entry.path().extension(), ".new") << entry.path();
    }
}

TEST_F(BackgroundFileWriterTest, AWriteGivenJustBeforeQuittingIsOnTheDiskAfterwards) {
    const std::filesystem::path file = File("cache.zorv");
    WriteBytes(file, "old");
    {
        BackgroundFileWriter writer;
        writer.Replace(file, std::string(256 * 1024, 'n'), "the cache");
    }
    EXPECT_EQ(ReadBytes(file), std::string(256 * 1024, 'n'));
}

TEST_F(BackgroundFileWriterTest, OnceWrittenTheDiskCopyIsTheLatestAndNothingIsPending) {
    const std::filesystem::path file = File("cache.zorv");
    BackgroundFileWriter writer;
    EXPECT_EQ(writer.Pending(file), nullptr);
    writer.Replace(file, "new", "the cache");
    ASSERT_TRUE(WaitUntilIdle(writer));
    EXPECT_EQ(writer.Pending(file), nullptr);
    EXPECT_EQ(ReadBytes(file), "new");
}

// A write that cannot be made (here its new copy's name is taken by a folder) is logged and
// leaves the old file whole; the next write of the file works again.
TEST_F(BackgroundFileWriterTest, AFailedWriteKeepsTheOldFileAndSaysWhat) {
    const std::filesystem::path file = File("cache.zorv");
    WriteBytes(file, "old");
    std::filesystem::path blocker = file;
    blocker += ".new";
    std::filesystem::create_directory(blocker);
    BackgroundFileWriter writer;
    LogCapture log;
    writer.Replace(file, "new", "the remote settings");
    ASSERT_TRUE(WaitUntilIdle(writer));
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(writer.Pending(file), nullptr) << "readers go back to the file on the disk";
    EXPECT_TRUE(log.ContainsPart("Could not save the remote settings (cannot create"));
    EXPECT_TRUE(log.ContainsPart("the earlier copy stays"));

    std::filesystem::remove(blocker);
    writer.Replace(file, "newer", "the remote settings");
    ASSERT_TRUE(WaitUntilIdle(writer));
    EXPECT_EQ(ReadBytes(file), "newer");
}

}  // namespace
}  // namespace engine::services::test

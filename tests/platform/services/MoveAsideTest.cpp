/*
 * Checks that MoveDamagedFileAside renames a database together with its companion files to a name
 * stamped with the UTC time, without overwriting a name in use. The time is passed in, so the
 * expected names are fixed. The result holds either the new path or an error text.
 */
#include <gtest/gtest.h>

#include "platform/services/MoveAside.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;
using test::ReadBytes;
using test::WriteBytes;

// 5 March 2024, 06:07:08 UTC, which gives the stamp 20240305-060708 in the names below.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + 6h + 7min + 8s;

class MoveAsideTest : public ::testing::Test {
protected:
    std::filesystem::path In(const std::string& name) const { return folder_.Path() / name; }

    test::TempFolder folder_;
};

TEST_F(MoveAsideTest, MovesTheFileAndItsCompanionsToAUtcStampedName) {
    WriteBytes(In("prefs.sqlite"), "main");
    WriteBytes(In("prefs.sqlite-wal"), "wal");
    WriteBytes(In("prefs.sqlite-shm"), "shm");

    const MoveAsideResult result = MoveDamagedFileAside(In("prefs.sqlite"), kNow);

    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.movedTo, In("prefs.sqlite.corrupt-20240305-060708"));
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708")), "main");
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708-wal")), "wal");
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708-shm")), "shm");
    EXPECT_FALSE(std::filesystem::exists(In("prefs.sqlite")));
    EXPECT_FALSE(std::filesystem::exists(In("prefs.sqlite-wal")));
    EXPECT_FALSE(std::filesystem::exists(In("prefs.sqlite-shm")));
    // There was no journal to move, so none may appear under the new name.
    EXPECT_FALSE(std::filesystem::exists(In("prefs.sqlite.corrupt-20240305-060708-journal")));
}

// A name is free only when neither it nor any companion name is taken.
TEST_F(MoveAsideTest, CountsUpPastNamesInUseAndLeavesThemUntouched) {
    WriteBytes(In("prefs.sqlite"), "newest");
    WriteBytes(In("prefs.sqlite.corrupt-20240305-060708"), "first");
    // The name with -2 is itself free, but its log name is taken. Moving there would join the new
    // database to an older log, so the count goes on to 3.
    WriteBytes(In("prefs.sqlite.corrupt-20240305-060708-2-wal"), "second's log");

    const MoveAsideResult result = MoveDamagedFileAside(In("prefs.sqlite"), kNow);

    EXPECT_EQ(result.movedTo, In("prefs.sqlite.corrupt-20240305-060708-3"));
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708-3")), "newest");
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708")), "first");
    EXPECT_EQ(ReadBytes(In("prefs.sqlite.corrupt-20240305-060708-2-wal")), "second's log");
    EXPECT_FALSE(std::filesystem::exists(In("prefs.sqlite.corrupt-20240305-060708-2")));
}

TEST_F(MoveAsideTest, AMissingFileIsAnError) {
    const MoveAsideResult result = MoveDamagedFileAside(In("prefs.sqlite"), kNow);
    // An empty movedTo marks the failure, and the error names the file.
    EXPECT_TRUE(result.movedTo.empty());
    EXPECT_NE(result.error.find("prefs.sqlite"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine::services

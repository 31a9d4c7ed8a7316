/*
 * Checks that a bounded read returns a whole regular file within its cap, and otherwise gives no
 * bytes and an exact reason. The files are real ones in a temporary folder, including kinds that
 * could block or never end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/BoundedFile.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services {
namespace {

using test::TempFolder;

TEST(BoundedFile, ReadsARegularFileUpToItsCap) {
    const TempFolder folder;
    const auto file = folder.Path() / "exact.json";
    // The size equals the cap, so this pins the limit as inclusive: 100 bytes pass with a cap of
    // 100.
    test::WriteBytes(file, std::string(100, 'x'));
    std::string error;
    const auto bytes = ReadBoundedFile(file, 100, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, std::string(100, 'x'));
}

TEST(BoundedFile, RefusesWhatIsNotASmallRegularFileWithoutHanging) {
    const TempFolder folder;
    const auto big = folder.Path() / "big.json";
    test::WriteBytes(big, "");
    std::filesystem::resize_file(big, std::uintmax_t{1} << 30);
    const auto pipe = folder.Path() / "pipe";
    // Opening a pipe to read normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto zeroLink = folder.Path() / "zero.png";
    // The link sits in the folder under an ordinary name but leads to a device whose data never
    // ends.
    std::filesystem::create_symlink("/dev/zero", zeroLink);
    const auto missing = folder.Path() / "missing.json";

    const struct {
        std::filesystem::path file;
        std::string why;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {zeroLink, "not a regular file"},
        {pipe, "not a regular file"},
        {folder.Path(), "not a regular file"},
        {big, "larger than the 1024 bytes allowed"},
        {missing, "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadBoundedFile(c.file, 1024, error)) << c.file;
        EXPECT_EQ(error, c.why) << c.file;
    }
}

}  // namespace
}  // namespace engine::services

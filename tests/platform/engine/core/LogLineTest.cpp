/*
 * Checks what the log writes for awkward text and for debug lines, comparing what a LogCapture
 * sink receives with what reaches a file. The file and the debug switch are static settings of the
 * log, so each test resets what it changed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(LogLines, OutsideTextStaysOnOneLineOfBoundedLength) {
    testing_support::TempFolder folder;
    const auto file = folder.path() / "game.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    engine::LogCapture log;
    // Left raw, the newline followed by "error", a tab and "forged" would look in the file like a
    // separate entry.
    engine::Log::Error("bad name \"a\nerror\tforged\r\x01\"");
    engine::Log::Warning(std::string(100000, 'j'));
    engine::Log::SetFile({});

    ASSERT_EQ(log.Lines().size(), 2U);
    EXPECT_EQ(log.Lines()[0].text, "bad name \"a\\nerror\\tforged\\r\\x01\"");
    // The first 2000 characters are kept and the rest counted: 100000 - 2000 = 98000.
    EXPECT_EQ(log.Lines()[1].text, std::string(2000, 'j') + "... (98000 more bytes)");
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2);
}

TEST(LogLines, DebugLinesReachTheFileOnlyWhenDebugOutputIsOn) {
    testing_support::TempFolder folder;
    const auto file = folder.path() / "game.log";
    ASSERT_TRUE(engine::Log::SetFile(file));
    engine::LogCapture log;
    // Logged before the switch is on, so it reaches the sink but not the file.
    engine::Log::Debug("quiet");
    engine::Log::Info("said");
    engine::Log::SetDebugEnabled(true);
    engine::Log::Debug("traced");
    engine::Log::SetDebugEnabled(false);
    engine::Log::SetFile({});

    EXPECT_TRUE(log.Contains("quiet")) << "sinks get every line";
    std::ifstream in(file);
    std::string line;
    std::string kept;
    while (std::getline(in, line)) {
        kept += line + "|";
    }
    EXPECT_EQ(kept, "info\tsaid|debug\ttraced|");
}

}  // namespace

/*
 * Tests the outbox on its own, without a client or a network: when events reach the file, how the
 * size cap works and what happens when the file or folder cannot be used. The tests add numbered
 * events, commit them with Flush, and then read the file separately through StoredEventIds, so
 * they compare what is on disk with the outbox's own statistics.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/analytics/Outbox.h"
#include "tests/platform/services/RawSqlite.h"
#include "tests/platform/services/TestFiles.h"
#include "tests/platform/services/analytics/AnalyticsTestSupport.h"

namespace engine::services {
namespace {

using test::StoredEventIds;

class OutboxTest : public ::testing::Test {
protected:
    // The "data" folder is not made by the fixture, so a test can see whether Open creates it.
    std::filesystem::path File() const { return folder_.Path() / "data" / Outbox::kFileName; }

    static void AddEvents(Outbox& outbox, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            // Number 3 becomes "event-3" with the payload {"n":3} and the time 1003, so a higher
            // number is also a later event.
            outbox.Add("service", "event-" + std::to_string(i), "{\"n\":" + std::to_string(i) + "}",
                       1000 + i);
        }
    }

    test::TempFolder folder_;
    test::SharedLogCapture log_;
};

TEST_F(OutboxTest, NothingIsWrittenBeforeTheOutboxIsOpened) {
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "data"));
    const std::unique_ptr<Outbox> outbox = Outbox::Open(folder_.Path() / "data");
    ASSERT_NE(outbox, nullptr);
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(outbox->File(), File());
}

TEST_F(OutboxTest, EventsOfAFrameAreStoredOnlyWhenCommittedAndSurviveReopening) {
    {
        const std::unique_ptr<Outbox> outbox = Outbox::Open(folder_.Path() / "data");
        AddEvents(*outbox, 0, 3);
        outbox->Flush();
        AddEvents(*outbox, 3, 2);
        EXPECT_EQ(StoredEventIds(File()).size(), 3u) << "uncommitted events are not stored yet";
        outbox->Add("service", "event-0", "{}", 1);  // The same id again is ignored.
        outbox->Flush();
        // Five and not six: three events, two more, and the repeated "event-0" left out of the
        // count.
        EXPECT_EQ(outbox->Stats().stored, 5u);
        EXPECT_EQ(outbox->Stats().committed, 5u);
    }
    // The block above has closed the first outbox, so what is read next went through the file.
    const std::unique_ptr<Outbox> reopened = Outbox::Open(folder_.Path() / "data");
    EXPECT_EQ(StoredEventIds(File()),
              (std::vector<std::string>{"event-0", "event-1", "event-2", "event-3", "event-4"}));
}

TEST_F(OutboxTest, TheCapDropsTheOldestEventsWithOneLogLine) {
    {
        const std::unique_ptr<Outbox> outbox =
            Outbox::Open(folder_.Path() / "data", OutboxOptions{10});
        AddEvents(*outbox, 0, 6);
        outbox->Flush();
        AddEvents(*outbox, 6, 7);
        outbox->Flush();
        EXPECT_EQ(outbox->Stats().droppedOldest, 3u);
        EXPECT_EQ(outbox->Stats().stored, 10u);
    }
    const std::vector<std::string> ids = StoredEventIds(File());
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), "event-3");
    EXPECT_EQ(ids.back(), "event-12");
    EXPECT_EQ(log_.CountContaining("dropped the 3 oldest"), 1u);
}

// A file that is not an outbox, in several ways, is moved aside and a new one started.
TEST_F(OutboxTest, ADamagedFileIsMovedAsideAndANewOneStarted) {
    // The damages are stored as functions because each has to run after the folder has been
    // emptied again. The first file is not a database at all; the other two are valid SQLite files
    // with contents the outbox does not recognize.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"garbage", [&] { test::WriteBytes(File(), test::Garbage(8192, 3)); }},
        {"other tables", [&] { test::RawSqlite(File()).Exec("CREATE TABLE other (x INTEGER)"); }},
        {"unknown version", [&] { test::RawSqlite(File()).Exec("PRAGMA user_version = 99"); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Starting from an empty folder keeps files moved aside in an earlier round out of this
        // round's count.
        std::filesystem::remove_all(folder_.Path() / "data");
        std::filesystem::create_directories(folder_.Path() / "data");
        damage();
        // Read before Open, to show later that the file was moved aside without changing a byte.
        const std::string damagedBytes = test::ReadBytes(File());
        {
            const std::unique_ptr<Outbox> outbox = Outbox::Open(folder_.Path() / "data");
            ASSERT_NE(outbox, nullptr);
            AddEvents(*outbox, 0, 1);
        }
        EXPECT_EQ(StoredEventIds(File()), std::vector<std::string>{"event-0"});
        int movedAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "data")) {
            // SQLite's -wal and -shm companion files may be moved along with the database, so they
            // are not counted as a second damaged file.
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
                !entry.path().filename().string().ends_with("-wal") &&
                !entry.path().filename().string().ends_with("-shm")) {
                ++movedAside;
                EXPECT_EQ(test::ReadBytes(entry.path()), damagedBytes);
            }
        }
        EXPECT_EQ(movedAside, 1);
    }
    // One line for each of the three damages.
    EXPECT_EQ(log_.CountContaining("Moved the damaged analytics outbox"), 3u);
}

TEST_F(OutboxTest, AFolderThatCannotBeMadeGivesNoOutboxAndALogLine) {
    // An ordinary file already has the name, so the folder cannot be created. Open then returns
    // null, and a caller has to check for that before using the outbox.
    test::WriteBytes(folder_.Path() / "data", "a file where the folder should be");
    EXPECT_EQ(Outbox::Open(folder_.Path() / "data"), nullptr);
    EXPECT_EQ(log_.CountContaining("analytics events will not be kept"), 1u);
}

}  // namespace
}  // namespace engine::services

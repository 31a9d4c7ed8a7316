/*
 * Checks what KeyValueStore::Open does with a file it cannot use as it stands, and that the
 * existing bytes are kept. Three outcomes are told apart: a damaged file is moved to a .corrupt-
 * name and replaced by an empty store, a locked, newer or unreachable one is left in place while
 * the store runs in memory, and a file held by another running copy gives a null pointer. The
 * tests prepare a file, open it, then look at the folder, the captured log and the reopened store.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/KeyValueStore.h"
#include "tests/platform/services/KilledChild.h"
#include "tests/platform/services/RawSqlite.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services {
namespace {

using test::Garbage;
using test::RawSqlite;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class KeyValueStoreRecoveryTest : public ::testing::Test {
protected:
    // The moved-aside databases, without their -wal/-shm/-journal companions.
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            // Companions carry the moved name plus a suffix, as in
            // prefs.sqlite.corrupt-20240305-060708-wal, so without this filter one moved database
            // could count as several.
            const bool companion =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.find(".corrupt-") != std::string::npos && !companion) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    bool LoggedErrorNaming(const std::string& part) const {
        return std::ranges::any_of(log_.Lines(), [&](const LogLine& line) {
            return line.level == LogLevel::Error &&
                   line.text.find(file_.string()) != std::string::npos &&
                   line.text.find(part) != std::string::npos;
        });
    }

    bool LoggedInMemoryFallback() const { return log_.ContainsPart("in-memory"); }

    // The new store must be a real file again, not the in-memory fallback.
    void ExpectFreshStoreOnDisk() {
        {
            // The scope closes the store before the next Open, so the 5 read back has to come from
            // the file.
            const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file_);
            EXPECT_FALSE(store->HasKey("key0"));
            store->SetInt("coins", 5);
        }
        EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("coins"), 5);
        EXPECT_FALSE(LoggedInMemoryFallback());
    }

    LogCapture log_;
    TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "prefs.sqlite";
};

// A real prefs file spanning many pages, closed cleanly so everything is in the main file.
void WriteRealPrefsFile(const std::filesystem::path& file) {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    // 300 values of 200 bytes are 60000 bytes of text, well past the 32768 bytes that the furthest
    // overwrite needs.
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

void OverwriteBytes(const std::filesystem::path& file, std::size_t offset, std::size_t count) {
    std::string bytes = ReadBytes(file);
    // Without this check, replace would throw or lengthen a file that is too short instead of
    // damaging it in place. ASSERT_GE returns from this helper alone, not from the calling test.
    ASSERT_GE(bytes.size(), offset + count);
    bytes.replace(offset, count, Garbage(count, 7));
    WriteBytes(file, bytes);
}

void WriteRawDatabase(const std::filesystem::path& file, const std::string& sql) {
    RawSqlite db(file);
    ASSERT_EQ(db.Exec(sql), "");
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
    const char* reason;  // Part of the logged error.
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Runs from bytes that are no database, through broken SQLite files, to sound ones with the wrong
// contents. The last two set user_version to 1, the version this game reads, so the version alone
// cannot give them away.
const Damage kDamages[] = {
    {"Garbage", [](const auto& file) { WriteBytes(file, Garbage(8192, 1)); },
     "file is not a database"},
    {"Truncated",
     [](const auto& file) {
         WriteRealPrefsFile(file);
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     },
     "malformed"},
    {"OverwrittenPages",
     [](const auto& file) {
         WriteRealPrefsFile(file);
         // Spoils bytes 4096 to 16383. The first 4096 bytes stay intact, so the file still begins
         // with a valid SQLite header and the damage takes a deeper check to find.
         OverwriteBytes(file, 4096, 3 * 4096);
     },
     "integrity check failed"},
    {"ForeignDatabase",
     [](const auto& file) {
         WriteRawDatabase(file,
                          "CREATE TABLE scores (player TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('ada', 10);");
     },
     "other tables"},
    {"MissingTable", [](const auto& file) { WriteRawDatabase(file, "PRAGMA user_version = 1;"); },
     "no such table"},
    {"WrongColumns",
     [](const auto& file) {
         WriteRawDatabase(file,
                          "CREATE TABLE prefs (name TEXT PRIMARY KEY, data BLOB) STRICT;"
                          "PRAGMA user_version = 1;");
     },
     "no such column"},
};

class DamagedPrefsFileTest : public KeyValueStoreRecoveryTest,
                             public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsFileTest, IsMovedAsideWithItsBytesAndReplacedByAnEmptyStore) {
    GetParam().apply(file_);
    ASSERT_TRUE(std::filesystem::exists(file_));
    const std::string original = ReadBytes(file_);

    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file_);
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_TRUE(LoggedErrorNaming(GetParam().reason)) << "no error line naming the file and why";

    const std::vector<std::filesystem::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file lost its bytes";

    store->SetInt("written", 1);
    EXPECT_EQ(store->GetInt("written"), 1);
    store.reset();
    ExpectFreshStoreOnDisk();
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedPrefsFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(KeyValueStoreRecoveryTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    const std::string first = Garbage(4096, 1);
    const std::string second = Garbage(4096, 2);
    WriteBytes(file_, first);
    // The temporary store closes at the end of the statement, before the file is overwritten. Both
    // moves can fall within the same second, so a name stamped to the second would not be enough
    // to keep them apart.
    KeyValueStore::Open(file_)->SetInt("coins", 1);
    WriteBytes(file_, second);
    KeyValueStore::Open(file_)->SetInt("coins", 2);

    std::vector<std::string> movedBytes;
    for (const std::filesystem::path& moved : MovedAside()) {
        movedBytes.push_back(ReadBytes(moved));
    }
    EXPECT_EQ(movedBytes.size(), 2u);
    EXPECT_NE(std::find(movedBytes.begin(), movedBytes.end(), first), movedBytes.end());
    EXPECT_NE(std::find(movedBytes.begin(), movedBytes.end(), second), movedBytes.end());
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("coins"), 2);
}

TEST_F(KeyValueStoreRecoveryTest, CompanionFilesMoveWithTheDamagedFile) {
    const std::filesystem::path wal = file_.string() + "-wal";
    const std::filesystem::path shm = file_.string() + "-shm";
    WriteBytes(file_, Garbage(4096, 1));
    WriteBytes(wal, Garbage(1000, 2));
    WriteBytes(shm, Garbage(1000, 3));

    KeyValueStore::Open(file_)->SetInt("coins", 1);

    const std::vector<std::filesystem::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == Garbage(1000, 2));
    // SQLite rebuilds its shared-memory index whenever it opens a file, so only the move counts.
    EXPECT_TRUE(std::filesystem::exists(moved[0].string() + "-shm"));
    // The new store may leave a log of its own here, so the check is on the old bytes, not on the
    // file's absence.
    EXPECT_FALSE(ReadBytes(wal) == Garbage(1000, 2));
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("coins"), 1);
}

// Checking a file must not fold its log into it: both keep the bytes they had after the crash.
TEST_F(KeyValueStoreRecoveryTest, ADamagedFileWithAPendingLogKeepsBothAsTheyWere) {
    WriteRealPrefsFile(file_);
    // The kill prevents the clean close that would fold the log into the main file, so coins is
    // left in the -wal file.
    test::WriteThenKillChild(file_, [](KeyValueStore& store) { store.SetInt("coins", 3); });
    const std::filesystem::path wal = file_.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u) << "the killed child left no log to keep";
    // Spoils bytes 24576 to 32767 of the main file and leaves the log alone. The copies below are
    // taken after this, as they must match what Open finds.
    OverwriteBytes(file_, 6 * 4096, 2 * 4096);
    const std::string original = ReadBytes(file_);
    const std::string originalWal = ReadBytes(wal);

    EXPECT_FALSE(KeyValueStore::Open(file_)->HasKey("coins"));

    const std::vector<std::filesystem::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file lost its bytes";
    EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == originalWal) << "the log lost its bytes";
}

// Another process holding the file is no sign of damage: the file stays put, untouched.
TEST_F(KeyValueStoreRecoveryTest, ALockedFileIsLeftAloneAndTheStoreRunsInMemory) {
    KeyValueStore::Open(file_)->SetInt("coins", 7);
    {
        RawSqlite other(file_);
        // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
        // locking mode shuts out readers too.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"), "");

        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file_);
        EXPECT_TRUE(LoggedErrorNaming("in-memory"));
        store->SetInt("coins", 8);
        EXPECT_EQ(store->GetInt("coins"), 8);
        ASSERT_EQ(other.Exec("COMMIT"), "");
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("coins"), 7);
}

// A later version of the game may change the format: its save is kept exactly as it is.
TEST_F(KeyValueStoreRecoveryTest, AFileOfANewerFormatIsLeftUntouchedAndTheRunUsesDefaults) {
    // user_version 2 is above the 1 this game reads. The table name differs too, so the version
    // has to be looked at before the tables, or the file would pass for a foreign one and be
    // moved.
    WriteRawDatabase(file_,
                     "CREATE TABLE prefs2 (name TEXT PRIMARY KEY, data BLOB);"
                     "INSERT INTO prefs2 VALUES ('coins', x'2a');"
                     "PRAGMA user_version = 2;");
    const std::string original = ReadBytes(file_);
    {
        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file_);
        EXPECT_TRUE(LoggedErrorNaming("saved by a newer version of the game"));
        EXPECT_TRUE(LoggedErrorNaming("format version 2, this game reads 1"));
        EXPECT_FALSE(store->HasKey("coins"));
        store->SetInt("coins", 1);
        EXPECT_EQ(store->GetInt("coins"), 1);
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_TRUE(ReadBytes(file_) == original) << "the newer save was written to";
    EXPECT_FALSE(std::filesystem::exists(file_.string() + "-wal"));
}

// A second launch while the first runs must not touch the first one's save.
TEST_F(KeyValueStoreRecoveryTest, ASecondLaunchIsRefusedWhileTheFirstHoldsTheFile) {
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process.
    KeyValueStore::Open(file_)->SetInt("coins", 7);
    // ready carries a byte from child to parent once the child has the store open; finish carries
    // one back when the parent has made its attempt.
    std::array<int, 2> ready{};
    std::array<int, 2> finish{};
    ASSERT_EQ(pipe(ready.data()), 0);
    ASSERT_EQ(pipe(finish.data()), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file_);
        store->SetInt("coins", 8);
        char byte = 'r';
        const bool told = write(ready[1], &byte, 1) == 1;
        const bool waited = read(finish[0], &byte, 1) == 1;
        // Written after the parent's refused attempt, to show that the first copy can still save.
        store->SetInt("coins", 9);
        // _exit skips destructors and the rest of the test run, which belong to the parent.
        _exit(told && waited ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    EXPECT_EQ(KeyValueStore::Open(file_), nullptr);
    EXPECT_TRUE(LoggedErrorNaming("in use by another copy of the game"));

    ASSERT_EQ(write(finish[1], &byte, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int end : {ready[0], ready[1], finish[0], finish[1]}) {
        close(end);
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("coins"), 9) << "the first launch lost a write";
}

TEST_F(KeyValueStoreRecoveryTest, UnusablePathsFallBackToMemory) {
    const std::filesystem::path blocker = folder_.Path() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const std::filesystem::path folderAtPath = folder_.Path() / "folder.sqlite";
    std::filesystem::create_directory(folderAtPath);

    // In turn: a parent that is a regular file, a folder at the path itself, a path ending in a
    // separator with no file name, and an empty path.
    for (const std::filesystem::path& path :
         {blocker / "prefs.sqlite", folderAtPath, folder_.Path() / "sub" / "", {}}) {
        SCOPED_TRACE(path.string());
        // Otherwise the message from an earlier path would satisfy the check for this one.
        log_.Clear();
        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(LoggedInMemoryFallback());
        store->SetString("name", "Ada");
        EXPECT_EQ(store->GetString("name"), "Ada");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folderAtPath));
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

}  // namespace
}  // namespace engine::services

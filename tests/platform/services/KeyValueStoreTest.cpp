/*
 * Exercises KeyValueStore through its public calls: typed reads with and without a default,
 * replacing, deleting, exact bytes for keys and values, and writes the file refuses. Many tests
 * write through the fixture's store, reopen the same file and read again, so a value held in
 * memory alone would not pass. Refused writes must stay readable, be reported once, and reach the
 * file with the next write that succeeds. The fixture fails a test on log lines left at its end,
 * so a test that provokes an error must check the log and then clear it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/KeyValueStore.h"
#include "tests/platform/services/RawSqlite.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services {
namespace {

using test::RawSqlite;
using test::TempFolder;

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Ordinary use must stay silent; tests that expect log lines clear them.
    void TearDown() override {
        for (const LogLine& line : log_.Lines()) {
            ADD_FAILURE() << "unexpected log line: " << line.text;
        }
    }

    void Reopen() {
        // Closes the old store first; a plain assignment would call Open while the old store still
        // held the file.
        store_.reset();
        store_ = KeyValueStore::Open(file_);
    }

    LogCapture log_;
    TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "prefs.sqlite";
    // Declared last: it needs file_, log_ already exists while it opens, and it is closed before
    // folder_ is destroyed.
    std::unique_ptr<KeyValueStore> store_ = KeyValueStore::Open(file_);
};

TEST_F(KeyValueStoreTest, ValuesRoundTripAndSurviveReopening) {
    const std::array ints{0, 1, -1, INT_MAX, INT_MIN};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        store_->SetInt("int" + std::to_string(i), ints[i]);
    }
    store_->SetFloat("volume", 0.75f);
    store_->SetString("name", "Ada");
    store_->SetInt("overwritten", 1);
    store_->SetInt("overwritten", 2);

    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "after reopening" : "before reopening");
        if (reopen) {
            Reopen();
        }
        for (std::size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(store_->GetInt("int" + std::to_string(i)), ints[i]);
        }
        EXPECT_EQ(store_->GetFloat("volume"), 0.75f);
        EXPECT_EQ(store_->GetFloat("volume", 1.0f), 0.75f);
        EXPECT_EQ(store_->GetString("name"), "Ada");
        EXPECT_EQ(store_->GetString("name", "nobody"), "Ada");
        EXPECT_EQ(store_->GetInt("overwritten", 0), 2);
    }
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveDefaults) {
    // Without a default an absent key gives an empty optional, so a stored 0 can be told from
    // nothing stored.
    EXPECT_EQ(store_->GetInt("missing"), std::nullopt);
    EXPECT_EQ(store_->GetInt("missing", 7), 7);
    EXPECT_EQ(store_->GetFloat("missing"), std::nullopt);
    EXPECT_EQ(store_->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("missing"), std::nullopt);
    EXPECT_EQ(store_->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store_->HasKey("missing"));
}

enum class Kind { Int, Float, String };
constexpr std::array kKinds{Kind::Int, Kind::Float, Kind::String};

// The int is 42 and the string spells the same number, so a read that converted between kinds
// would find the expected value and fail the test.
void WriteAs(KeyValueStore& store, std::string_view key, Kind kind) {
    switch (kind) {
        case Kind::Int:
            store.SetInt(key, 42);
            break;
        case Kind::Float:
            store.SetFloat(key, 4.5f);
            break;
        case Kind::String:
            store.SetString(key, "42");
            break;
    }
}

// True when both read forms see the written value; false when both fall back to the default.
bool ReadsAs(const KeyValueStore& store, std::string_view key, Kind kind) {
    bool found = false;
    bool defaulted = false;
    switch (kind) {
        case Kind::Int:
            found = store.GetInt(key) == 42 && store.GetInt(key, -1) == 42;
            // The negation tests for an empty optional, not for zero.
            defaulted = !store.GetInt(key) && store.GetInt(key, -1) == -1;
            break;
        case Kind::Float:
            found = store.GetFloat(key) == 4.5f && store.GetFloat(key, -1.0f) == 4.5f;
            defaulted = !store.GetFloat(key) && store.GetFloat(key, -1.0f) == -1.0f;
            break;
        case Kind::String:
            found = store.GetString(key) == "42" && store.GetString(key, "none") == "42";
            defaulted = !store.GetString(key) && store.GetString(key, "none") == "none";
            break;
    }
    // If one form finds the value and the other gives the default, both flags are false and this
    // fails; a plain return of found would hide that.
    EXPECT_NE(found, defaulted) << "the two read forms disagree";
    return found;
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneKindAndRewritingReplacesIt) {
    // Nine pairs of writes to one key, each read back as three kinds: after Int then String, the
    // Int and Float reads must give their defaults and the String read must find its value.
    for (const Kind first : kKinds) {
        for (const Kind second : kKinds) {
            SCOPED_TRACE(::testing::Message() << "written as kind " << static_cast<int>(first)
                                              << " then " << static_cast<int>(second));
            WriteAs(*store_, "setting", first);
            WriteAs(*store_, "setting", second);
            for (const Kind reader : kKinds) {
                EXPECT_EQ(ReadsAs(*store_, "setting", reader), reader == second)
                    << "read as kind " << static_cast<int>(reader);
            }
        }
    }
}

TEST_F(KeyValueStoreTest, DeletingRemovesOnlyWhatItNames) {
    store_->SetInt("a", 1);
    store_->SetFloat("b", 2.0f);
    store_->SetString("c", "3");
    EXPECT_TRUE(store_->HasKey("a"));
    EXPECT_TRUE(store_->HasKey("b"));
    EXPECT_TRUE(store_->HasKey("c"));

    store_->DeleteKey("a");
    // Deleting an absent key must do nothing, and silently, since TearDown fails on log lines.
    store_->DeleteKey("never written");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", 0), 0);
    EXPECT_TRUE(store_->HasKey("b"));

    Reopen();
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_TRUE(store_->HasKey("c"));

    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_FALSE(store_->HasKey("c"));
    store_->SetInt("after", 5);
    Reopen();
    EXPECT_FALSE(store_->HasKey("c"));
    EXPECT_EQ(store_->GetInt("after"), 5);
}

TEST_F(KeyValueStoreTest, FloatsComeBackBitForBit) {
    using Limits = std::numeric_limits<float>;
    // Values that rounding or text conversion would spoil: inexact fractions, negative zero,
    // subnormals, the limits of the range, the next float above 1 and both infinities. NaN is left
    // out because SetFloat refuses it.
    const std::vector<float> values{0.1f,
                                    1.0f / 3.0f,
                                    -0.0f,
                                    Limits::denorm_min(),
                                    1e-40f,
                                    Limits::min(),
                                    Limits::max(),
                                    Limits::lowest(),
                                    Limits::epsilon(),
                                    std::nextafter(1.0f, 2.0f),
                                    16777215.0f,
                                    Limits::infinity(),
                                    -Limits::infinity()};
    for (std::size_t i = 0; i < values.size(); ++i) {
        store_->SetFloat("f" + std::to_string(i), values[i]);
    }
    Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<float> read = store_->GetFloat("f" + std::to_string(i));
        ASSERT_TRUE(read.has_value()) << values[i];
        // Compares bits because == treats -0.0f and 0.0f as equal, so a lost sign would pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(values[i]))
            << values[i] << " came back as " << *read;
    }
}

TEST_F(KeyValueStoreTest, NaNIsRefusedAndKeepsThePreviousValue) {
    store_->SetFloat("speed", 1.5f);
    store_->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store_->GetFloat("speed"), 1.5f);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log_.ContainsPart("'speed'"));
    log_.Clear();
}

TEST_F(KeyValueStoreTest, StringsKeepEveryByte) {
    // The explicit length 10 keeps the nul and what follows it; a plain literal would end after
    // three characters. The last string is not valid UTF-8 and must be neither repaired nor
    // refused.
    const std::vector<std::string> values{"",
                                          "it's a \"quoted\" value; --",
                                          "Grüße, 世界 🚪",
                                          std::string("nul\0inside", 10),
                                          std::string(100000, 'x'),
                                          "\xff\xfe not UTF-8"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        store_->SetString("s" + std::to_string(i), values[i]);
    }
    // A default string_view has a null data pointer, yet it must be stored as an empty string, not
    // read back as absent.
    store_->SetString("null view", std::string_view());
    Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store_->GetString("s" + std::to_string(i)), values[i]) << "value " << i;
    }
    EXPECT_EQ(store_->GetString("null view"), "");
}

TEST_F(KeyValueStoreTest, KeysAreMatchedExactlyAndNeverRunAsSql) {
    // Each key stores its own index, so two keys treated as one would show: if matching ignored
    // case, Volume would overwrite the 5 of volume with 6, and if keys ended at the nul, the
    // 11-byte key would overwrite it with 8.
    const std::vector<std::string> keys{"'; DROP TABLE prefs; --",
                                        "\" OR 1=1 --",
                                        "x' OR name LIKE '%",
                                        "%",
                                        "_",
                                        "volume",
                                        "Volume",
                                        "volume ",
                                        std::string("volume\0tail", 11),
                                        "",
                                        "ключ"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store_->SetInt(keys[i], static_cast<int>(i));
    }
    Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(keys[i]), static_cast<int>(i)) << "key " << i;
    }
    EXPECT_EQ(store_->GetInt(std::string_view()), store_->GetInt(""));

    // With pattern matching, % would delete every key; the checks below show that volume and _
    // remain.
    store_->DeleteKey("%");
    store_->DeleteKey("x' OR '1'='1");
    EXPECT_FALSE(store_->HasKey("%"));
    EXPECT_TRUE(store_->HasKey("volume"));
    EXPECT_TRUE(store_->HasKey("_"));
}

// Another connection holding the write lock past the busy wait makes writes fail.
TEST_F(KeyValueStoreTest, RefusedWritesReadBackAreSaidOnceAndAreSavedWhenTheFileIsFree) {
    store_->SetInt("coins", 10);
    store_->SetString("name", "Ada");
    RawSqlite other(file_);
    // Takes the write lock while still letting other connections read.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");

    store_->SetInt("coins", 11);
    store_->SetFloat("speed", 1.5f);
    store_->SetString("name", "Bob");
    store_->DeleteKey("name");

    // Four changes were refused, yet there is one line: the failure is reported when it begins,
    // not for each write.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log_.Lines()[0].text.find(file_.string() + ": progress is not being saved"),
              std::string::npos);
    EXPECT_NE(log_.Lines()[0].text.find("database is locked"), std::string::npos);
    log_.Clear();
    EXPECT_EQ(store_->GetInt("coins"), 11) << "the game sees its own changes for the run";
    EXPECT_EQ(store_->GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store_->HasKey("name"));

    ASSERT_EQ(other.Exec("ROLLBACK"), "");
    // This write succeeds and carries the earlier ones with it: coins 11, speed 1.5 and the
    // deletion of name.
    store_->SetInt("level", 2);
    EXPECT_TRUE(log_.ContainsPart("saving works again"));
    log_.Clear();
    Reopen();
    EXPECT_EQ(store_->GetInt("coins"), 11);
    EXPECT_EQ(store_->GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store_->HasKey("name"));
    EXPECT_EQ(store_->GetInt("level"), 2);
}

// RLIMIT_FSIZE makes the kernel refuse to grow files, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ kills the process. Ignored, it lets a write past the limit fail with
        // an error that the store can handle, so this comes before the limit is set.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        Set(bytes);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Lift() {
        // Limit first, then handler: the other way round, a write in between could still raise a
        // deadly signal.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    void Set(rlim_t bytes) {
        rlimit limit = previous_;
        // Lowers the soft limit alone. An unprivileged process could not raise a lowered hard
        // limit again in Lift.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(KeyValueStoreTest, WritesOnAFullDiskAreKeptAndSavedWhenSpaceReturns) {
    store_->SetInt("coins", 10);
    const std::string journal(200000, 'j');
    {
        FileSizeLimit full(64 * 1024);
        // 200000 bytes cannot fit in a file capped at 65536.
        store_->SetString("journal", journal);
        store_->SetInt("coins", 12);
        EXPECT_EQ(log_.Count(""), 0u);
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_NE(log_.Lines()[0].text.find("progress is not being saved"), std::string::npos);
        EXPECT_EQ(store_->GetString("journal"), journal);
        EXPECT_EQ(store_->GetInt("coins"), 12);
        log_.Clear();
    }
    // The limit was lifted at the end of the scope, so this write can save what was held back too.
    store_->SetInt("level", 3);
    EXPECT_TRUE(log_.ContainsPart("saving works again"));
    log_.Clear();
    Reopen();
    EXPECT_EQ(store_->GetString("journal"), journal);
    EXPECT_EQ(store_->GetInt("coins"), 12);
    EXPECT_EQ(store_->GetInt("level"), 3);
}

TEST(KeyValueStoreInMemoryTest, EachStoreIsSeparate) {
    const std::unique_ptr<KeyValueStore> first = KeyValueStore::OpenInMemory();
    const std::unique_ptr<KeyValueStore> second = KeyValueStore::OpenInMemory();
    first->SetInt("level", 3);
    first->SetString("name", "Ada");
    EXPECT_EQ(first->GetInt("level"), 3);
    EXPECT_EQ(first->GetString("name"), "Ada");
    // Stores sharing one database would show level here.
    EXPECT_FALSE(second->HasKey("level"));
}

}  // namespace
}  // namespace engine::services

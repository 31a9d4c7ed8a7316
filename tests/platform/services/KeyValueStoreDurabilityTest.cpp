/*
 * Checks that writes and deletes reach the file before the calling process dies, by letting a
 * child write, killing it with SIGKILL and reading the file back from this process.
 */
#include <gtest/gtest.h>

#include "platform/services/KeyValueStore.h"
#include "tests/platform/services/KilledChild.h"
#include "tests/platform/services/TestFiles.h"

namespace engine::services {
namespace {

// First on a file the child creates, then on one that already holds values.
TEST(KeyValueStoreDurabilityTest, WritesSurviveTheProcessBeingKilledRightAfter) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.sqlite";

    test::WriteThenKillChild(file, [](KeyValueStore& store) {
        store.SetInt("coins", 1);
        store.SetString("removed", "soon gone");
    });
    {
        // The scope closes this store before the next child opens the same file.
        const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_EQ(store->GetString("removed"), "soon gone");
    }

    // Covers an overwrite (coins 1 to 1234), new keys and a delete, on values an earlier process
    // left.
    test::WriteThenKillChild(file, [](KeyValueStore& store) {
        store.SetInt("coins", 1234);
        store.SetFloat("volume", 0.3f);
        store.DeleteKey("removed");
        store.SetString("name", "Ada");
    });
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetFloat("volume"), 0.3f);
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_FALSE(store->HasKey("removed"));
}

}  // namespace
}  // namespace engine::services

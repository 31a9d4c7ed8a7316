/*
 * Checks which folder DefaultDataFolder picks from XDG_DATA_HOME, HOME and the current folder, and
 * where PrefsFile puts the database inside it. Each row of a table is applied through two scoped
 * environment changes, which must both be in place before the call and are undone before the next
 * row.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/services/DataFolder.h"

namespace engine::services {
namespace {

// Sets or clears an environment variable and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // getenv gives null for an unset variable, so old_ stays empty and the destructor unsets
        // it again. The old text is copied before Apply, since setenv may invalidate the returned
        // pointer.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Not a copy: the caller's string must outlive this object, as the literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct Case {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::optional<std::filesystem::path> expected;  // Unset: the current folder's fallback.
};

TEST(DataFolderTest, FollowsXdgDataHomeThenHomeThenTheCurrentFolder) {
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/xdg/data", "/home/ada", "/xdg/data/Doorbell"},
        {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/ada",
         "/home/ada/.local/share/Doorbell"},
        {"empty XDG_DATA_HOME is ignored", "", "/home/ada", "/home/ada/.local/share/Doorbell"},
        {"only HOME", std::nullopt, "/home/ada", "/home/ada/.local/share/Doorbell"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt},
        {"relative HOME is ignored", std::nullopt, "home/ada", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        const ScopedEnvironment home("HOME", test.home);
        // A row without an expected path, such as a relative HOME alone, resolves to Doorbell-data
        // under the current folder.
        const std::filesystem::path expected =
            test.expected.value_or(std::filesystem::current_path() / "Doorbell-data");
        EXPECT_EQ(DefaultDataFolder("Doorbell"), expected);
    }
}

TEST(DataFolderTest, PrefsLiveInTheDataFolder) {
    EXPECT_EQ(PrefsFile("/xdg/data/Doorbell"), "/xdg/data/Doorbell/prefs.sqlite");
}

}  // namespace
}  // namespace engine::services

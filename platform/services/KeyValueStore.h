#pragma once

// The game's persistent prefs: small int, float and string values by name, kept in one SQLite
// file. A write is committed before the call returns; when the disk refuses it (full, failing),
// the value still reads back for the rest of the run, one error line says progress is not being
// saved, and every later call retries the pending writes until the disk takes them. A damaged
// file is moved aside and replaced by an empty one; a file of a newer format is left untouched
// and the run uses in-memory prefs. One launch at a time owns a file. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::services {

struct PrefsDatabase;

class KeyValueStore {
public:
    // Creates the file and its folders as needed. When the file cannot be used at all, the error
    // is logged and the store lives in memory. Null (with an error line) only while another
    // launch of the game holds the file: a second copy must not run beside the first's save.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key holds one value of one kind; reading it as another kind finds nothing.
    std::optional<int> GetInt(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    std::optional<float> GetFloat(std::string_view key) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Writing replaces the key's value and kind.
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored; it is refused with a log line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;

    // Unset: the key is deleted.
    using Change = std::optional<Value>;

    KeyValueStore(std::unique_ptr<PrefsDatabase> database, std::string name, int lockFd);

    std::optional<Value> Lookup(std::string_view key) const;
    std::optional<Value> StoredValue(std::string_view key) const;
    void Apply(std::string_view key, Change change);
    int Store(std::string_view key, const Change& change);
    bool RetryPending();
    void NoteNotSaving();
    void LogFailure(std::string_view what) const;

    std::unique_ptr<PrefsDatabase> database_;
    std::string name_;  // For log lines.
    int lockFd_;        // Held while the store lives; -1 in memory.
    // Changes the disk refused, in the order they must be replayed: a clear-all first, then the
    // latest change of each key.
    bool pendingDeleteAll_ = false;
    std::map<std::string, Change, std::less<>> pending_;
    bool reportedNotSaving_ = false;
};

}  // namespace engine::services

#pragma once

// The game's persistent prefs: small int, float and string values by name, kept in one SQLite
// file. Every write is committed before the call returns. A damaged file is moved aside and
// replaced by an empty one, so the game always gets a working store. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::services {

struct PrefsDatabase;

class KeyValueStore {
public:
    // Creates the file and its folders as needed. Never returns null: when the file cannot be
    // used at all, the error is logged and the store lives in memory.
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

    // Writing replaces the key's value and kind. A failed write is logged and keeps the old value.
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored; it is refused with a log line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;

    KeyValueStore(std::unique_ptr<PrefsDatabase> database, std::string name);

    std::optional<Value> Lookup(std::string_view key) const;
    void Write(std::string_view key, const Value& value);
    void LogFailure(std::string_view what) const;

    std::unique_ptr<PrefsDatabase> database_;
    std::string name_;  // For log lines.
};

}  // namespace engine::services

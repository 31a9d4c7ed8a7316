/*
 * Typed access to the persistent store: the overload chosen by the key record's type picks the
 * matching int, float or string call. A read of an absent key gives the record's default.
 */
#pragma once

// Typed reads and writes of the catalogued keys.

#include <string>

#include "gamekit/PersistentKeys.h"
#include "platform/engine/prefs/PlayerPrefs.h"

namespace Prefs {

inline int Read(const IntPrefKey& key) {
    return engine::PlayerPrefs::GetInt(key.name, key.defaultValue);
}
// For a key whose default is known only to the caller, such as TotalDiamond; the record's own
// defaultValue is ignored here.
inline int Read(const IntPrefKey& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key.name, defaultValue);
}
inline float Read(const FloatPrefKey& key) {
    return engine::PlayerPrefs::GetFloat(key.name, key.defaultValue);
}
inline std::string Read(const StringPrefKey& key) {
    return engine::PlayerPrefs::GetString(key.name, key.defaultValue);
}

inline void Write(const IntPrefKey& key, int value) {
    engine::PlayerPrefs::SetInt(key.name, value);
}
inline void Write(const FloatPrefKey& key, float value) {
    engine::PlayerPrefs::SetFloat(key.name, value);
}
inline void Write(const StringPrefKey& key, std::string_view value) {
    engine::PlayerPrefs::SetString(key.name, value);
}

}  // namespace Prefs

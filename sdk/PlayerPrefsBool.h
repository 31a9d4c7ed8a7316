#pragma once

// Flags in the persistent store, kept as the integers 1 and 0.

#include <string_view>

#include "platform/engine/prefs/PlayerPrefs.h"

namespace BrimoSDKSlim {

struct PlayerPrefsBool {
    static bool GetBool(std::string_view key, bool i_Default) {
        if (!engine::PlayerPrefs::HasKey(key)) {
            return i_Default;
        }
        return engine::PlayerPrefs::GetInt(key) == 1;
    }

    static void SetBool(std::string_view key, bool state) {
        engine::PlayerPrefs::SetInt(key, state ? 1 : 0);
    }
};

}  // namespace BrimoSDKSlim

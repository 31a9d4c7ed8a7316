/*
 * Turns the text of one configured setting into its declared type and stores it under its tag.
 * Fields exposes the setting and Operations makes SetPlayerPref callable by name. Numbers go
 * through Parse first, so a malformed one leaves the stored value untouched.
 */
#include "shell/PlayerPref.h"

#include <charconv>
#include <optional>

#include "platform/engine/log/Log.h"
#include "platform/engine/prefs/PlayerPrefs.h"

namespace {

// Text made only of blanks gives an empty view, which Parse then refuses.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text must be the number, as the stored settings are whole values.
template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first: " +12
    // " gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text. "1.5" read as int stops at ".5" and is refused, not
    // cut to 1.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void PlayerPref::Operations(engine::OperationTable& table) {
    table.Add("SetPlayerPref", &PlayerPref::SetPlayerPref);
}

void PlayerPref::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("playerPrefSetting", playerPrefSetting);
}

void PlayerPref::SetPlayerPref() {
    const PlayerPrefSetting& setting = playerPrefSetting;
    switch (setting.dataType) {
        case DataType::int_:
            if (auto value = Parse<int>(setting.playerPref_Value)) {
                engine::PlayerPrefs::SetInt(setting.playerPref_Tag, *value);
                return;
            }
            // Leaving the switch means the parse failed; the other paths return before the error
            // line.
            break;
        case DataType::float_:
            if (auto value = Parse<float>(setting.playerPref_Value)) {
                engine::PlayerPrefs::SetFloat(setting.playerPref_Tag, *value);
                return;
            }
            break;
        case DataType::string_:
            // Stored exactly as given, surrounding blanks included.
            engine::PlayerPrefs::SetString(setting.playerPref_Tag, setting.playerPref_Value);
            return;
        case DataType::None:
            return;
    }
    engine::Log::Error("PlayerPref " + setting.playerPref_Tag + ": \"" + setting.playerPref_Value +
                       "\" is not in a correct format");
}

/*
 * Translates between JSON text and the records. Decoding runs in layers: the text is parsed into
 * one object, a reader per record copies its keys, and the first failure stops the run with its
 * reason, so a caller gets a whole record or nothing. Encoding writes the same keys the readers
 * look for, which lets the cache use the readers of the downloaded texts again. A key added to a
 * record therefore needs its line on both sides, or it is lost in the cache.
 */
#include "promo/ZorvRecords.h"

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace ZORV_Kit {
namespace {

using nlohmann::json;

// Reads one key into a field; false (and the reason) when it holds the wrong kind of value.
bool ReadString(const json& object, const char* key, std::string& field, std::string& error) {
    // A missing key leaves the field as the caller set it and is no error; a key holding null is
    // present and is refused as not a text.
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    field = found->get<std::string>();
    return true;
}

bool ReadStrings(const json& object, const char* key, std::vector<std::string>& field,
                 std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Filled aside first, so a list with a bad entry in the middle leaves the field as it was:
    // ["a", 5] gives false and not a field with "a" in it.
    std::vector<std::string> values;
    for (const json& value : *found) {
        if (!value.is_string()) {
            error = std::string("\"") + key + "\" holds something that is not a text";
            return false;
        }
        values.push_back(value.get<std::string>());
    }
    field = std::move(values);
    return true;
}

bool ReadRemoteSettings(const json& object, RemoteSettings_ZORV& settings, std::string& error) {
    // The chain stops at the first bad key, so `error` names that key; fields read before it keep
    // their new values, and the decoding functions drop the record.
    return ReadString(object, "unityAdsIOS", settings.unityAdsIOS, error) &&
           ReadString(object, "unityAdsGP", settings.unityAdsGP, error) &&
           ReadString(object, "admobIOSAppID", settings.admobIOSAppID, error) &&
           ReadString(object, "admobIOSInterstitial", settings.admobIOSInterstitial, error) &&
           ReadString(object, "admobIOSRewarded", settings.admobIOSRewarded, error) &&
           ReadString(object, "admobIOSBanner", settings.admobIOSBanner, error) &&
           ReadString(object, "admobIOSNative", settings.admobIOSNative, error) &&
           ReadString(object, "admobGPAppID", settings.admobGPAppID, error) &&
           ReadString(object, "admobGPInterstitial", settings.admobGPInterstitial, error) &&
           ReadString(object, "admobGPRewarded", settings.admobGPRewarded, error) &&
           ReadString(object, "admobGPBanner", settings.admobGPBanner, error) &&
           ReadString(object, "admobGPNative", settings.admobGPNative, error) &&
           ReadString(object, "creativeGroup", settings.creativeGroup, error);
}

bool ReadCreativeGroup(const json& object, CreativeGroup& group, std::string& error) {
    return ReadStrings(object, "appNames_GP", group.appNames_GP, error) &&
           ReadStrings(object, "appNames_IOS", group.appNames_IOS, error);
}

bool ReadAppsList(const json& object, AppsList& list, std::string& error) {
    const auto found = object.find("gameList");
    if (found == object.end()) {
        return true;
    }
    if (!found->is_array()) {
        error = "\"gameList\" is not a list";
        return false;
    }
    // One bad entry refuses the whole list, not just that game. An entry without any of the keys
    // is accepted with empty fields.
    for (const json& entry : *found) {
        if (!entry.is_object()) {
            error = "\"gameList\" holds something that is not a game";
            return false;
        }
        AppData_Struct app;
        if (!ReadString(entry, "name", app.name, error) ||
            !ReadString(entry, "playStoreLink", app.playStoreLink, error) ||
            !ReadString(entry, "appStoreLink", app.appStoreLink, error) ||
            !ReadStrings(entry, "imageUrls", app.imageUrls, error)) {
            return false;
        }
        list.gameList.push_back(std::move(app));
    }
    return true;
}

// The text as one JSON object, or nullopt with the reason.
std::optional<json> ParseObject(std::string_view text, std::string& error) {
    // The parser gets `error` for text that is not JSON; the check below fills it for JSON of
    // another shape, such as a list.
    std::optional<json> parsed = engine::services::ParseJsonText(text, error);
    if (parsed && !parsed->is_object()) {
        error = "the text is not one JSON object";
        return std::nullopt;
    }
    return parsed;
}

// Shared path of the three downloaded texts: the caller names the record type, and the reader is
// deduced from the argument.
template <class Record, class Reader>
std::optional<Record> Decode(std::string_view text, std::string& error, Reader read) {
    const std::optional<json> object = ParseObject(text, error);
    Record record;
    if (!object || !read(*object, record, error)) {
        return std::nullopt;
    }
    return record;
}

// The nested braces become a JSON object, since each inner list has two items and begins with a
// string.
json RemoteSettingsJson(const RemoteSettings_ZORV& s) {
    return {{"unityAdsIOS", s.unityAdsIOS},
            {"unityAdsGP", s.unityAdsGP},
            {"admobIOSAppID", s.admobIOSAppID},
            {"admobIOSInterstitial", s.admobIOSInterstitial},
            {"admobIOSRewarded", s.admobIOSRewarded},
            {"admobIOSBanner", s.admobIOSBanner},
            {"admobIOSNative", s.admobIOSNative},
            {"admobGPAppID", s.admobGPAppID},
            {"admobGPInterstitial", s.admobGPInterstitial},
            {"admobGPRewarded", s.admobGPRewarded},
            {"admobGPBanner", s.admobGPBanner},
            {"admobGPNative", s.admobGPNative},
            {"creativeGroup", s.creativeGroup}};
}

json AppsListJson(const AppsList& list) {
    // Starts as an array because a default json value is null: with no games the cache would hold
    // null for "gameList", and `ReadAppsList` would refuse it on the next load.
    json games = json::array();
    for (const AppData_Struct& app : list.gameList) {
        games.push_back({{"name", app.name},
                         {"playStoreLink", app.playStoreLink},
                         {"appStoreLink", app.appStoreLink},
                         {"imageUrls", app.imageUrls}});
    }
    return {{"gameList", games}};
}

// The cache keeps each member whole: a member that is missing or not an object means the file
// is not one this game wrote.
bool ReadMember(const json& object, const char* key, std::string& error, const auto& read,
                auto& field) {
    const auto found = object.find(key);
    // Stricter than the readers of single keys: absence fails here, and a member of another kind
    // gets the same message.
    if (found == object.end() || !found->is_object()) {
        error = std::string("\"") + key + "\" is missing";
        return false;
    }
    return read(*found, field, error);
}

}  // namespace

std::optional<RemoteSettings_ZORV> DecodeRemoteSettings(std::string_view text, std::string& error) {
    return Decode<RemoteSettings_ZORV>(text, error, ReadRemoteSettings);
}

std::optional<CreativeGroup> DecodeCreativeGroup(std::string_view text, std::string& error) {
    return Decode<CreativeGroup>(text, error, ReadCreativeGroup);
}

std::optional<AppsList> DecodeAppsList(std::string_view text, std::string& error) {
    return Decode<AppsList>(text, error, ReadAppsList);
}

std::string EncodeZorvData(const ZORV_Data& data) {
    const json whole = {{"remoteSettings_ZORV", RemoteSettingsJson(data.remoteSettings_ZORV)},
                        {"appsList", AppsListJson(data.appsList)},
                        {"creativeGroup",
                         {{"appNames_GP", data.creativeGroup.appNames_GP},
                          {"appNames_IOS", data.creativeGroup.appNames_IOS}}}};
    return whole.dump(1);
}

std::optional<ZORV_Data> DecodeZorvData(std::string_view text, std::string& error) {
    const std::optional<json> object = ParseObject(text, error);
    ZORV_Data data;
    // Short-circuits in this order, so the object is known to exist before it is dereferenced and
    // `error` tells of the first bad member.
    if (!object ||
        !ReadMember(*object, "remoteSettings_ZORV", error, ReadRemoteSettings,
                    data.remoteSettings_ZORV) ||
        !ReadMember(*object, "appsList", error, ReadAppsList, data.appsList) ||
        !ReadMember(*object, "creativeGroup", error, ReadCreativeGroup, data.creativeGroup)) {
        return std::nullopt;
    }
    return data;
}

// The result refers into `app` and lasts as long as that record does.
const std::string& StoreLinkOf(const AppData_Struct& app) {
    // Only the desktop and Android builds exist, so the Android store's link is the one.
    return app.playStoreLink;
}

// The pointer goes into `list.gameList`; adding to or clearing that vector can make it invalid.
// Names are compared byte by byte, so upper and lower case differ.
const AppData_Struct* FindApp(const AppsList& list, std::string_view name) {
    for (const AppData_Struct& app : list.gameList) {
        if (app.name == name) {
            return &app;
        }
    }
    return nullptr;
}

}  // namespace ZORV_Kit

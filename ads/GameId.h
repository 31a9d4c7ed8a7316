#pragma once

// Store identifiers cut from store links, to attribute clicks and impressions of promoted apps.

#include <string>
#include <string_view>

struct GameId {
    static std::string ID(std::string_view gamelink);
    // The app id of a link to the store's app page
    // ("https://<store>/store/apps/details?id=<id>&hl=en").
    static std::string AndroidID(std::string_view gamelink);
    // The number of an iOS store link ending in "id<number>".
    static std::string IOS_ID(std::string_view gamelink);
};

#include "ads/GameId.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/log/Log.h"

std::string GameId::ID(std::string_view gamelink) {
    return AndroidID(gamelink);
}

std::string GameId::AndroidID(std::string_view gamelink) {
    const std::string pattern = "https://" + engine::Application::Setting("store.webHost") +
                                "/store/apps/details?id=" + "&hl=en";
    engine::Log::Info(std::to_string(pattern.size()) + " - " + std::to_string(gamelink.size()));
    // Drops the characters that match the pattern in order; once all of it has matched, the
    // rest of the link is kept as it is.
    std::string id;
    std::size_t matched = 0;
    for (char c : gamelink) {
        if (matched < pattern.size() && c == pattern[matched]) {
            ++matched;
        } else {
            id += c;
        }
    }
    return id;
}

std::string GameId::IOS_ID(std::string_view gamelink) {
    const std::size_t slash = gamelink.rfind('/');
    std::string last(slash == std::string_view::npos ? gamelink : gamelink.substr(slash + 1));
    for (std::size_t at = last.find("id"); at != std::string::npos; at = last.find("id", at)) {
        last.erase(at, 2);
    }
    return last;
}

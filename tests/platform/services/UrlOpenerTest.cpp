/*
 * Checks which addresses may reach a browser. BrowserAddressFor turns a link into the address to
 * open, or returns an empty string and fills in the reason. RecordingUrlOpener is driven by the
 * same kinds of links and keeps what it would have opened, while LogCapture holds the refusal
 * lines for comparison.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "platform/services/UrlOpener.h"

namespace {

using engine::services::BrowserAddressFor;

TEST(UrlOpener, OpensWebPagesAndStoreLinksOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.maker.game_2",
         "https://play.google.com/store/apps/details?id=com.maker.game_2"},
        {"market://details?id=com.x;rm -rf", ""},
        {"market://details?id=", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\n--flag", ""},
        {"-https://example.com", ""},
        {"", ""},
        {"https://" + std::string(3000, 'a'), ""},
    };
    for (const auto& [url, expected] : cases) {
        std::string refusal;
        EXPECT_EQ(BrowserAddressFor(url, "play.google.com", refusal), expected) << url;
        // An accepted address must leave the reason empty and a refused one must give a reason.
        // The string is new for each case, so an earlier reason cannot satisfy a later check.
        EXPECT_EQ(refusal.empty(), !expected.empty()) << url;
    }
}

TEST(UrlOpener, RecordsWhatItWouldOpenAndLogsRefusals) {
    engine::services::RecordingUrlOpener opener;
    engine::LogCapture log;
    EXPECT_TRUE(opener.Open("market://details?id=com.maker.game", "store.example"));
    EXPECT_FALSE(opener.Open("ftp://files.example", "store.example"));
    // The second argument of Open is the host for store links, and the refused ftp link leaves no
    // entry.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{
                                   "https://store.example/store/apps/details?id=com.maker.game"});
    EXPECT_TRUE(log.Contains(
        "Refused to open \"ftp://files.example\": only http, https and store links are opened"));
}

TEST(UrlOpener, ARefusedAddressCannotForgeALogLine) {
    engine::services::RecordingUrlOpener opener;
    engine::LogCapture log;
    // The newline and the escape byte must come out as visible text, so one refusal stays one log
    // line.
    EXPECT_FALSE(opener.Open("https://x\nerror: Prefs saved\x1b[2J", "store.example"));
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_EQ(
        log.Lines()[0].text,
        "Refused to open \"https://x\\nerror: Prefs saved\\x1b[2J\": not a plain web address");
}

}  // namespace

/*
 * Checks the pure building blocks of the analytics services without any server: signing and
 * packing a body, spacing retries, making event ids, writing JSON text, and building or refusing
 * GameAnalytics and AppsFlyer data. Most inputs are compared with exact expected text or numbers,
 * since a collector at the other end depends on them. Refusals show up as an empty optional, a
 * false result or a non-empty problem text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/services/analytics/AppsFlyerRequests.h"
#include "platform/services/analytics/EventIds.h"
#include "platform/services/analytics/GameAnalyticsEvents.h"
#include "platform/services/analytics/Gzip.h"
#include "platform/services/analytics/JsonText.h"
#include "platform/services/analytics/RequestSignature.h"
#include "platform/services/analytics/RetryDelay.h"

namespace engine::services {
namespace {

using std::chrono::milliseconds;

// The key comes first and the message second; swapping them gives another digest. The expected
// text is the 32-byte digest in Base64, which makes 44 characters.
TEST(RequestSignatureTest, MatchesTheHmacSha256KnownAnswer) {
    // RFC 4231, test case 2.
    EXPECT_EQ(SignBody("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(GzipTest, RoundTripsAndRefusesDamagedOrOversizedStreams) {
    const std::string text =
        R"([{"category":"design","event_id":"Step:1"}])" + std::string(5000, 'x');
    const std::optional<std::string> packed = GzipCompress(text);
    ASSERT_TRUE(packed);
    // The casts matter where char is signed: 0x8b would then read as a negative number and never
    // equal the unsigned constant.
    EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1fu) << "gzip, not zlib, wrapper";
    EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8bu);
    EXPECT_EQ(GzipDecompress(*packed, 1 << 20), text);
    // A stream cut in half must fail as a whole rather than return the part that could be
    // unpacked.
    EXPECT_FALSE(GzipDecompress(packed->substr(0, packed->size() / 2), 1 << 20));
    // The text is over 5000 bytes long, so a limit of 100 refuses it instead of returning its
    // first 100 bytes.
    EXPECT_FALSE(GzipDecompress(*packed, 100));
    // Empty text still packs into a valid stream, and unpacking it gives a present but empty
    // string, which is distinct from a failure.
    EXPECT_EQ(GzipDecompress(*GzipCompress(""), 10), "");
}

TEST(RetryDelayTest, DoublesUpToTheCapWithJitterInTheUpperHalf) {
    // The delay is 1000 ms doubled for each failure after the first, capped at 30000, then scaled
    // by 0.5 + jitter / 2. Three failures with jitter 1.0 give 4000 * 1.0 = 4000; a thousand with
    // jitter 0.5 give 30000 * 0.75 = 22500, so the doubling must not overflow on its way to the
    // cap. Zero failures count as one.
    const struct {
        int failures;
        double jitter;
        long expectedMs;
    } cases[] = {{1, 0.0, 500},    {1, 1.0, 1000},   {2, 0.0, 1000},     {3, 1.0, 4000},
                 {10, 0.0, 15000}, {10, 1.0, 30000}, {1000, 0.5, 22500}, {0, 0.0, 500}};
    for (const auto& c : cases) {
        EXPECT_EQ(RetryDelay(c.failures, milliseconds(1000), milliseconds(30000), c.jitter).count(),
                  c.expectedMs)
            << c.failures << " failures, jitter " << c.jitter;
    }
}

TEST(EventIdsTest, AreDistinctVersionFourUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = NewEventId();
        ASSERT_EQ(id.size(), 36u);
        // In the 36-character form, position 14 holds the version digit and position 19 the
        // variant, which may be 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
        seen.insert(id);
    }
    // A set keeps one copy of equal ids, so a single repeat would leave fewer than 1000.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(JsonTextTest, EscapesWhatJsonNeedsAndRefusesBrokenUtf8) {
    std::string out = "{";
    // The length is passed explicitly because the text contains a NUL character, where a view made
    // from the bare literal would end.
    EXPECT_TRUE(
        AppendJsonField(out, "text", std::string_view("quote \" slash \\ tab \t nul \0 é", 28)));
    AppendJsonField(out, "number", 0.1);
    AppendJsonField(out, "count", std::int64_t{-7});
    out += '}';
    // Parsing the result also proves that the fields were separated by commas, which the calls
    // above never add themselves.
    const nlohmann::json parsed = nlohmann::json::parse(out);
    EXPECT_EQ(parsed["text"], std::string("quote \" slash \\ tab \t nul \0 é", 28));
    // Compared exactly: the number has to be written with enough digits to read back as the same
    // double.
    EXPECT_EQ(parsed["number"].get<double>(), 0.1);
    EXPECT_EQ(parsed["count"], -7);

    std::string untouched = "{";
    // In turn: a lead byte without its continuation, an encoded surrogate, an overlong form of a
    // slash, and a byte that UTF-8 never uses.
    for (const char* broken : {"\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xff"}) {
        EXPECT_FALSE(AppendJsonField(untouched, "text", broken)) << broken;
    }
    // A refused field leaves the output as it was, with no half-written name or separator.
    EXPECT_EQ(untouched, "{");
    // The text takes three bytes, and a limit of two falls inside the second character, which is
    // therefore left out whole.
    EXPECT_EQ(Utf8Prefix("aé", 2), "a") << "a cut never splits a character";
}

TEST(GameAnalyticsEventsTest, EventIdsFollowTheCollectorsRules) {
    // Parts are divided by colons, none may be empty, and the number allowed depends on the
    // caller: four parts pass with a limit of 5 but not with 3. Dots and underscores are accepted,
    // a comma or an emoji is not.
    const struct {
        const char* id;
        int maxParts;
        bool valid;
    } cases[] = {
        {"OnApplicationPause:True:None", 5, true},
        {"OpenStoreURL:com.maker.game:None", 5, true},
        {"Native:Ring_The_Bell:Show", 5, true},
        {"a:b:c:d:e", 5, true},
        {"a:b:c:d:e:f", 5, false},
        {"RateUs::None", 5, false},
        {"", 5, false},
        {"Level:", 5, false},
        {"Emoji:\xf0\x9f\x98\x80", 5, false},
        {"Comma,here", 5, false},
        {"01:02:03", 3, true},
        {"01:02:03:04", 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventIdProblem(c.id, c.maxParts).empty(), c.valid) << c.id;
    }
    // An empty problem text means the id is fine. A part may have 64 characters; the 65th makes it
    // invalid.
    EXPECT_TRUE(EventIdProblem(std::string(64, 'a'), 5).empty());
    EXPECT_FALSE(EventIdProblem(std::string(65, 'a'), 5).empty());
}

TEST(GameAnalyticsEventsTest, DeviceFieldsTheCollectorWouldRefuseAreReplaced) {
    GameAnalyticsDevice device;
    device.platform = "Android!";
    device.osVersion = "android 13.0.1.4";
    device.device.clear();
    device.build = std::string(40, '1');
    const GameAnalyticsDevice checked = CheckedDevice(device);
    EXPECT_EQ(checked.platform, "android");
    // Four version numbers are one too many, so the version becomes 0 while the system's name
    // stays. The three numbers further down pass unchanged.
    EXPECT_EQ(checked.osVersion, "android 0");
    EXPECT_EQ(checked.device, "unknown");
    EXPECT_EQ(checked.build, "unknown");
    EXPECT_EQ(checked.userId.size(), 36u) << "a random user id stands in for a missing one";

    GameAnalyticsDevice good;
    good.userId = "u";
    good.osVersion = "android 13.0.1";
    EXPECT_EQ(CheckedDevice(good).osVersion, "android 13.0.1");
}

TEST(AppsFlyerRequestsTest, InAppEventBodyCarriesTheValuesAsJsonTextAndKeepsTo1Kb) {
    const AppsFlyerIdentity identity{"com.maker.game", "1415211453000-6513894", "", "gaid-1"};
    std::string refusal;
    const std::optional<std::string> body =
        InAppEventBody(identity, "uuid-1", "ad_show",
                       {{"Network", "ironSource"}, {"Type", "banner"}, {"Placement", "menu"}},
                       1400156220123, refusal);
    ASSERT_TRUE(body) << refusal;
    const nlohmann::json parsed = nlohmann::json::parse(*body);
    EXPECT_EQ(parsed["appsflyer_id"], "1415211453000-6513894");
    EXPECT_EQ(parsed["advertising_id"], "gaid-1");
    EXPECT_EQ(parsed["eventName"], "ad_show");
    // The values travel as a string that itself holds JSON, not as a nested object, and they keep
    // the order in which they were given.
    EXPECT_EQ(parsed["eventValue"],
              R"({"Network":"ironSource","Type":"banner","Placement":"menu"})");
    // The time goes in as milliseconds since 1970 and comes out as UTC text, with the last three
    // digits, 123, as the fraction.
    EXPECT_EQ(parsed["eventTime"], "2014-05-15 12:17:00.123");
    EXPECT_EQ(parsed["af_events_api"], "true");
    EXPECT_EQ(parsed["event_uuid"], "uuid-1");
    EXPECT_FALSE(parsed.contains("customer_user_id"));

    // Without values the field is an empty string, not the text of an empty object.
    EXPECT_EQ(nlohmann::json::parse(
                  *InAppEventBody(identity, "u", "rate_us", {}, 0, refusal))["eventValue"],
              "");
    // The value alone takes 1000 bytes, so the other fields push the body past 1024. The caller
    // gets no body, and the reason names the limit.
    EXPECT_FALSE(
        InAppEventBody(identity, "u", "big", {{"text", std::string(1000, 'x')}}, 0, refusal));
    EXPECT_NE(refusal.find("1024"), std::string::npos);
    EXPECT_FALSE(InAppEventBody(identity, "u", "", {}, 0, refusal));
}

TEST(AppsFlyerRequestsTest, CrossPromotionLinksEncodeEveryParameter) {
    const AppsFlyerIdentity identity{"com.maker.game", "af-1", "", ""};
    std::string refusal;
    // A space, an ampersand and an equals sign inside a value are percent-encoded; otherwise a&b=c
    // would end its parameter early and start another.
    EXPECT_EQ(
        CrossPromotionLink("https://app.appsflyer.com", identity, "com.maker.other", "Native",
                           {{"af_sub1", "Main Menu"}, {"custom_para", "a&b=c"}}, "uuid-2", refusal),
        "https://app.appsflyer.com/com.maker.other?pid=af_cross_promotion&c=Native"
        "&af_siteid=com.maker.game&clickid=uuid-2&af_sub1=Main%20Menu&custom_para=a%26b%3Dc");
    // The promoted app's id becomes a part of the path, so an id with slashes or a question mark
    // would change the address and is refused, as is an empty one.
    EXPECT_FALSE(CrossPromotionLink("https://app.appsflyer.com", identity, "../etc?x=1", "Native",
                                    {}, "uuid-3", refusal));
    EXPECT_FALSE(CrossPromotionLink("https://app.appsflyer.com", identity, "", "Native", {},
                                    "uuid-3", refusal));
}

}  // namespace
}  // namespace engine::services

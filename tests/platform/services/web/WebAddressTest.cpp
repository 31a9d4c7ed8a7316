/*
 * Checks the three address helpers without any network: resolving a link against a base, turning a
 * file path into an address, and deciding whether an address may be fetched. A failed resolution
 * is an empty string, and a refused address has a non-empty refusal.
 */
#include <gtest/gtest.h>

#include "platform/services/web/WebAddress.h"

namespace engine::services::test {
namespace {

TEST(WebAddress, ALinkIsReadAgainstTheAddressOfTheTextItCameIn) {
    // A relative link replaces the last part of the base's path, ".." climbs one folder, a leading
    // slash starts from the root, and a full address ignores the base. The ftp link resolves too,
    // because resolving does not judge the scheme; CheckWebAddress refuses it later. A base that
    // does not parse gives an empty string.
    const struct {
        const char* base;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"https://studio.example/wp-content/AppsList.txt", "images/a.png",
         "https://studio.example/wp-content/images/a.png"},
        {"https://studio.example/wp-content/AppsList.txt", "../img/a.png",
         "https://studio.example/img/a.png"},
        {"https://studio.example/wp-content/AppsList.txt", "/a.png",
         "https://studio.example/a.png"},
        {"https://studio.example/wp-content/AppsList.txt", "http://other.example/b.png",
         "http://other.example/b.png"},
        {"file:///games/promo/wp-content/AppsList.txt", "images/a.png",
         "file:///games/promo/wp-content/images/a.png"},
        {"https://studio.example/list.txt", "ftp://studio.example/a.png",
         "ftp://studio.example/a.png"},
        {"not an address", "images/a.png", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reference);
        EXPECT_EQ(ResolveWebAddress(each.base, each.reference), each.resolved);
    }
    // The explicit length keeps the NUL inside the link; read as a C string it would end after "a"
    // and resolve normally.
    EXPECT_EQ(ResolveWebAddress("https://studio.example/", std::string_view("a\0b", 3)), "");
}

// A path becomes one file address whatever it holds: a blank or "%" would not parse, "#" and "?"
// would cut the path short.
TEST(WebAddress, AFilePathIsEscapedIntoOneAddress) {
    EXPECT_EQ(FileAddress("/tmp/my game #1/assets"), "file:///tmp/my%20game%20%231/assets");
    // Slashes stay as separators and "-", "_", "." and "~" stay as they are, while "%" becomes %25
    // and "?" becomes %3F.
    EXPECT_EQ(FileAddress("/a/100%?b/c-d_e.f~g"), "file:///a/100%25%3Fb/c-d_e.f~g");
    const std::string address = FileAddress("/tmp/my game #1/AppsList.txt");
    // An escaped address must also pass the fetch check and serve as a base without its escapes
    // being undone or doubled.
    EXPECT_TRUE(CheckWebAddress(address).refusal.empty());
    EXPECT_EQ(ResolveWebAddress(address, "images/a.png"),
              "file:///tmp/my%20game%20%231/images/a.png");
}

TEST(WebAddress, OnlyWebAndFileAddressesMayBeFetched) {
    // The host comes back in lower case however the address spells it.
    EXPECT_EQ(CheckWebAddress("https://Studio.Example/a").host, "studio.example");
    EXPECT_TRUE(CheckWebAddress("file:///tmp/a").refusal.empty());
    for (const char* refused : {"ftp://studio.example/a", "javascript:alert(1)", "gopher://x/"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(CheckWebAddress(refused).refusal.empty());
    }
}

}  // namespace
}  // namespace engine::services::test

/*
 * Turns a requested link into an address for the browser, or refuses it with a logged reason. Open
 * passes the link through BrowserAddressFor and hands only a non-empty result to Launch, which
 * either starts xdg-open or just records the address.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/engine/log/Log.h"

extern char** environ;

namespace engine::services {
namespace {

constexpr std::size_t kMaxAddressLength = 2048;
constexpr std::string_view kStoreScheme = "market://details?id=";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // The length test must come first, because std::equal reads as many characters of text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII without spaces: anything else is not an address a browser should get.
bool IsPlainAddress(std::string_view text) {
    return std::ranges::all_of(text, [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code > 0x20 && code < 0x7f;
    });
}

// Letters, digits, dots and underscores only, so an id followed by "&" and further parameters is
// refused as a whole.
bool IsAppId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
    });
}

}  // namespace

std::string BrowserAddressFor(std::string_view url, std::string_view storeWebHost,
                              std::string& refusal) {
    if (url.empty() || url.size() > kMaxAddressLength || !IsPlainAddress(url)) {
        refusal = "not a plain web address";
        return {};
    }
    if (StartsWith(url, kStoreScheme)) {
        const std::string_view id = url.substr(kStoreScheme.size());
        if (!IsAppId(id)) {
            refusal = "not an app id";
            return {};
        }
        return "https://" + std::string(storeWebHost) + "/store/apps/details?id=" + std::string(id);
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        // The scheme alone, with nothing after it, is refused.
        if (StartsWith(url, scheme) && url.size() > scheme.size()) {
            return std::string(url);
        }
    }
    refusal = "only http, https and store links are opened";
    return {};
}

bool UrlOpener::Open(std::string_view url, std::string_view storeWebHost) {
    std::string refusal;
    const std::string address = BrowserAddressFor(url, storeWebHost, refusal);
    if (address.empty()) {
        Log::Warning("Refused to open \"" + std::string(url.substr(0, 200)) + "\": " + refusal);
        return false;
    }
    return Launch(address);
}

bool SystemBrowserOpener::Launch(const std::string& address) {
    // The argument array needs mutable characters, hence the local copies. No shell is involved,
    // so "&" or ";" in the address stays part of one argument.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Cannot start the browser for " + address + ": xdg-open is not available");
        return false;
    }
    // Some browsers keep xdg-open waiting; reap it off the main thread so the game goes on and
    // no zombie is left.
    std::thread([child, address] {
        // The thread outlives this call, so it holds its own copies of the process id and address.
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Log::Warning("The browser could not open " + address);
        }
    }).detach();
    // True means only that the process started; a later failure shows up solely as the warning
    // above.
    return true;
}

bool RecordingUrlOpener::Launch(const std::string& address) {
    Log::Info("Open URL " + address);
    opened_.push_back(address);
    return true;
}

}  // namespace engine::services

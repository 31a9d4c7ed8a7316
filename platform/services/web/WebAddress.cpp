/*
 * Parses web addresses with libcurl's own URL parser, so the check here and the later transfer
 * read an address alike. CheckWebAddress() gives either a refusal or the host, ResolveWebAddress()
 * joins a link to the document it came from, and FileAddress() builds the address of a local path.
 * None of them opens a connection.
 */
#include "platform/services/web/WebAddress.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/services/PercentEncoding.h"
#include "platform/services/web/CurlHandles.h"

namespace engine::services {
namespace {

constexpr std::array<std::string_view, 3> kFetchedSchemes{"http", "https", "file"};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Empty when the address has no such part.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // libcurl allocates the text, so it is copied and then released with curl_free.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string copy(text);
    curl_free(text);
    return copy;
}

}  // namespace

WebAddress CheckWebAddress(std::string_view url) {
    WebAddress address;
    // libcurl reads the address as a C string, so a NUL inside would cut it short unseen.
    if (url.find('\0') != std::string_view::npos) {
        address.refusal = "bad web address: it holds a NUL character";
        return address;
    }
    const CurlUrl parsed(curl_url());
    if (!parsed) {
        address.refusal = "bad web address: out of memory";
        return address;
    }
    // Schemes libcurl does not know are parsed too, so the refusal below names them.
    const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(),
                                        CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        address.refusal = std::string("bad web address: ") + curl_url_strerror(code);
        return address;
    }
    const std::string scheme = Lowered(Part(parsed.get(), CURLUPART_SCHEME));
    // The scheme was lowered first, so "HTTPS" matches "https".
    if (std::find(kFetchedSchemes.begin(), kFetchedSchemes.end(), scheme) ==
        kFetchedSchemes.end()) {
        address.refusal =
            "refused a \"" + scheme + "\" address: only http, https and file addresses are fetched";
        return address;
    }
    address.host = Lowered(Part(parsed.get(), CURLUPART_HOST));
    return address;
}

// Setting a second address on the same handle makes libcurl resolve it against the first: with the
// base path /a/b.json, the reference c.png gives /a/c.png. Any scheme is accepted here;
// CheckWebAddress() decides what may be fetched.
std::string ResolveWebAddress(std::string_view base, std::string_view reference) {
    if (base.find('\0') != std::string_view::npos ||
        reference.find('\0') != std::string_view::npos) {
        return {};
    }
    const CurlUrl parsed(curl_url());
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(base).c_str(),
                     CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(reference).c_str(),
                     CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return {};
    }
    return Part(parsed.get(), CURLUPART_URL);
}

// "/" is passed as a byte to leave alone, so the folders stay separate, while "my game #1" becomes
// "my%20game%20%231". An unencoded "#" would end the path and start a fragment.
std::string FileAddress(const std::filesystem::path& absolutePath) {
    return "file://" + PercentEncoded(absolutePath.string(), "/");
}

}  // namespace engine::services

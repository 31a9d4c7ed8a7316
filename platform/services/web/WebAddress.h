#pragma once

// Which addresses the web client fetches. Addresses come from downloaded texts, so anything but
// http, https and file is refused before a connection is made. The host is kept for log lines:
// the rest of an address may carry a key and is never logged.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::services {

struct WebAddress {
    // Lower case; empty for a local file.
    std::string host;
    // Empty when the address may be fetched; otherwise why not, without the address itself.
    std::string refusal;
};

WebAddress CheckWebAddress(std::string_view url);

// `reference` read as a browser reads a link found in a document fetched from `base`: an
// address with a scheme stays as it is, any other is taken relative to `base`. Empty when
// either cannot be parsed.
std::string ResolveWebAddress(std::string_view base, std::string_view reference);

// The file address of an absolute path, every byte but letters, digits, "-._~" and "/"
// percent-encoded, so a folder named "my game #1" stays one path; libcurl decodes it again when
// it opens the file.
std::string FileAddress(const std::filesystem::path& absolutePath);

}  // namespace engine::services

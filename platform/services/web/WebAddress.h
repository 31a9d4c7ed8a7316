#pragma once

// Which addresses the web client fetches. Addresses come from downloaded texts, so anything but
// http, https and file is refused before a connection is made. The host is kept for log lines:
// the rest of an address may carry a key and is never logged.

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

}  // namespace engine::services

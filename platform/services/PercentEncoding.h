#pragma once

// Percent-encoding for addresses: a query parameter, a path segment, a local path.

#include <string>
#include <string_view>

namespace engine::services {

// `text` with every byte but letters, digits, "-._~" and those in `alsoKept` percent-encoded.
std::string PercentEncoded(std::string_view text, std::string_view alsoKept = {});

}  // namespace engine::services

#pragma once

// Gzip compression of request bodies (the collectors accept Content-Encoding: gzip).

#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

// Empty when zlib fails, which only a failed allocation makes it do.
std::optional<std::string> GzipCompress(std::string_view data);

// For checking what was sent; empty when the data is not a complete gzip stream or would
// inflate beyond maxSize.
std::optional<std::string> GzipDecompress(std::string_view data, std::size_t maxSize);

}  // namespace engine::services

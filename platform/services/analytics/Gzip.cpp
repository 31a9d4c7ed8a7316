/*
 * Packs and unpacks whole gzip streams in memory with zlib, returning nothing on failure.
 * Compression runs in one step into a buffer sized beforehand; decompression runs in chunks,
 * because the final size is not known, and stops once the caller's limit would be passed.
 */
#include "platform/services/analytics/Gzip.h"

#include <zlib.h>

#include <array>

namespace engine::services {
namespace {

// zlib's window bits plus 16 select the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 31;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kChunk = 16 * 1024;

Bytef* Input(std::string_view data) {
    // zlib never writes through next_in; its API just lacks the const.
    return reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
}

}  // namespace

std::optional<std::string> GzipCompress(std::string_view data) {
    // Zeroed fields make zlib use its own allocator.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::string out;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can end the
    // stream; out is cut to the real length afterwards.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = Input(data);
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    if (code != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

std::optional<std::string> GzipDecompress(std::string_view data, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = Input(data);
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, kChunk> buffer{};
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        code = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - stream.avail_out;
        // The limit is tested before appending, so out never grows past maxSize, however far a
        // small input would expand.
        if ((code != Z_OK && code != Z_STREAM_END) || out.size() + produced > maxSize) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.append(buffer.data(), produced);
        if (code == Z_OK && produced == 0 && stream.avail_in == 0) {
            break;  // Truncated: no more input and no end of stream.
        }
    }
    inflateEnd(&stream);
    // Bytes left over after the end of the stream also count as a failure, so two gzip members in
    // a row are refused.
    if (code != Z_STREAM_END || stream.avail_in != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace engine::services

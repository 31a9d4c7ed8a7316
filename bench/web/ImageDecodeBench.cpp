// Decoding one 512x512 promotion picture, as the decode worker does off the main thread: a PNG
// of noise (the slowest case, about 1 MB), a PNG of smooth colour like drawn art, and a JPEG.

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/web/ImageDecoder.h"

namespace {

// Width and height of the test picture in pixels, also used to work out row lengths and column
// numbers.
constexpr int kSide = 512;

// stb may hand over the encoded file in several pieces, so each call adds to the string behind
// `context` and leaves what is already there.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Both patterns are the same on each run, since the seed is fixed and the unsigned arithmetic
// wraps. Smooth bytes follow the column: with 3 channels, column 10 gives 10, 50 and 90, and
// column 300 starts again at 44 because of the mask.
std::vector<std::uint8_t> Pixels(bool noise, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kSide * channels));
    std::uint32_t seed = 12345u;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const auto x = static_cast<std::uint32_t>(i / static_cast<std::size_t>(channels)) % kSide;
        pixels[i] = static_cast<std::uint8_t>(noise ? seed >> 24 : (x + i % 3 * 40) & 0xffu);
    }
    return pixels;
}

std::string Png(bool noise) {
    std::string png;
    // The last argument is the row length in bytes. The temporary pixel vector lives until the
    // call returns, so its pointer stays valid.
    stbi_write_png_to_func(&Append, &png, kSide, kSide, 4, Pixels(noise, 4).data(), kSide * 4);
    return png;
}

std::string Jpeg() {
    std::string jpeg;
    stbi_write_jpg_to_func(&Append, &jpeg, kSide, kSide, 3, Pixels(false, 3).data(), 90);
    return jpeg;
}

// The file is encoded before this is called, so the timed loop holds decoding alone.
void Decode(benchmark::State& state, const std::string& file) {
    const engine::services::ImageLimits limits;
    for (auto _ : state) {
        engine::services::ImageDecodeResult result = engine::services::DecodeImage(file, limits);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            // SkipWithError does not leave a range-based loop by itself.
            break;
        }
        benchmark::DoNotOptimize(result.image.rgba.data());
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_DecodePng512Noise(benchmark::State& state) {
    Decode(state, Png(true));
}
void BM_DecodePng512Smooth(benchmark::State& state) {
    Decode(state, Png(false));
}
void BM_DecodeJpeg512(benchmark::State& state) {
    Decode(state, Jpeg());
}
BENCHMARK(BM_DecodePng512Noise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng512Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg512)->Unit(benchmark::kMillisecond);

}  // namespace

// A sound clip's bytes as anyone could write them.

#include <cstddef>
#include <cstdint>

#include "platform/engine/audio/WavFile.h"
#include "platform/engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    engine::ParseWav({data, size}, "fuzz.wav");
    return 0;
}

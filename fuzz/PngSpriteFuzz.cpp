// A sprite's picture file as anyone could write it, read the way the window reads sprites.

#include <cstddef>
#include <cstdint>

#include "app/desktop/render/SpritePixels.h"
#include "fuzz/FuzzFolder.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Resources* resources = [] {
        engine::Log::SetConsoleEnabled(false);
        return new engine::Resources(fuzz::FuzzFolder());
    }();
    fuzz::WriteFile("sprites/Fuzz.png", {reinterpret_cast<const char*>(data), size});
    desktop::ReadSpritePixels(*resources, "Fuzz");
    return 0;
}

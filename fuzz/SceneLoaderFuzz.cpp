// A scene file as anyone could write it, loaded and run for a few frames by the engine.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Built on the first input and then reused, so each later input meets the state the earlier ones
// left.
engine::Engine& FuzzEngine() {
    static engine::Engine* engine = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterEngineTypes();
        // Fuzz is the sole scene listed, which makes it index 0, the one loaded below.
        fuzz::WriteFile("build.json", R"({"scenes": ["Fuzz"]})");
        // Shed lists itself as a child template, so a scene that uses it exercises self-nesting.
        fuzz::WriteFile("resources/Shed.json", R"({"name": "Shed", "children": [
            {"name": "Door", "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}]},
            {"template": "Shed"}]})");
        return new engine::Engine({.assetsFolder = fuzz::FuzzFolder()});
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    fuzz::WriteFile("scenes/Fuzz.json", {reinterpret_cast<const char*>(data), size});
    auto load = engine.scenes().LoadSceneAsync(0);
    // The load is asynchronous and needs frames to proceed.
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(kFrame);
    }
    // libFuzzer leaves an input that returns -1 out of its corpus.
    return load ? 0 : -1;
}

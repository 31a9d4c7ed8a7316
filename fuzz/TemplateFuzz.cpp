// A template as anyone could write it, instantiated twice, run for a frame and destroyed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Template.h"
#include "platform/services/JsonText.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Types are registered and the engine is made once; later inputs share that engine.
engine::Engine& FuzzEngine() {
    static engine::Engine* engine = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterEngineTypes();
        // A known template that an input can name as a child.
        fuzz::WriteFile("resources/Post.json",
                        R"({"name": "Post", "components": [{"type": "SphereCollider"}]})");
        return new engine::Engine({.assetsFolder = fuzz::FuzzFolder()});
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    std::string error;
    auto root = engine::services::ParseJsonText({reinterpret_cast<const char*>(data), size}, error);
    // Only a JSON object can be a template. Returning 0 still lets the fuzzer keep other text that
    // reaches new parser code.
    if (!root || !root->is_object()) {
        return 0;
    }
    const engine::Template source("Fuzz", "Fuzz.json", std::move(*root));
    // Both copies come from the same source, so a change the first one made to it would show in
    // the second.
    for (int copy = 0; copy < 2; ++copy) {
        if (engine::GameObject* made = engine.Instantiate(source)) {
            engine.Step(kFrame);
            engine.Destroy(*made);
        }
    }
    // One more frame after the last Destroy, so trouble left by the removal shows within this
    // input.
    engine.Step(kFrame);
    return 0;
}

// The cost of posing a crowd: AppendParts of 50 humanoid figures, each walking under its own
// Animator, with a few in the middle of a cross-fade. One iteration is the whole crowd.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/HumanoidFigure.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds a crowd in a temporary assets folder, animates it for half a second, then times only the
// collecting of its figure parts. The controller is written as JSON and loaded through the
// engine's resources, and all the animators share it. No engine step runs inside the timed loop,
// so each iteration poses the same frozen moment.
constexpr int kFigures = 50;
constexpr double kFrame = 1.0 / 60.0;

// The fade's duration of 10 far outlasts the 30 warm-up frames, so the dancers are still blending
// when timing starts.
constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "Dance", "type": "Trigger"}],
    "states": [{"name": "Moving", "motion": "Locomotion"}, {"name": "SillyDance"}],
    "transitions": [{"from": "AnyState", "to": "SillyDance", "conditions": [{"parameter": "Dance"}],
                     "duration": 10}]}})";

void BM_AppendPartsOf50Figures(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterAnimationTypes();
    engine::RegisterRenderTypes();
    testing_support::TempFolder assets;
    // The folder needs its files before the engine opens it, and being declared first it is
    // destroyed after the engine.
    assets.Write("build.json", R"({"scenes": []})");
    assets.Write("resources/Crowd.json", kController);
    engine::Engine engine{{.assetsFolder = assets.path()}};
    auto* controller = engine.resources().LoadAsset<engine::AnimatorController>("Crowd");

    std::vector<engine::HumanoidFigure*> figures;
    std::vector<engine::Transform*> roots;
    for (int i = 0; i < kFigures; ++i) {
        engine::GameObject& root = engine.CreateGameObject("Walker");
        auto& animator = root.AddComponent<engine::Animator>();
        animator.controller = controller;
        // Figures 0, 5, 10 and so on dance, ten of the 50. The outfit uses the same remainder, so
        // all dancers wear outfit 0.
        if (i % 5 == 0) {
            animator.SetTrigger("Dance");
        }
        engine::GameObject& visual = engine.CreateGameObject("Visual", &root.transform());
        auto& figure = visual.AddComponent<engine::HumanoidFigure>();
        figure.outfit = static_cast<engine::HumanoidOutfit>(i % 5);
        root.transform().SetPosition({static_cast<float>(i), 0.0F, 0.0F});
        figures.push_back(&figure);
        roots.push_back(&root.transform());
    }
    for (int frame = 0; frame < 30; ++frame) {
        for (engine::Transform* root : roots) {
            // At 60 frames a second, 0.025 m a frame is a walk of 1.5 m/s.
            root->Translate({0.0F, 0.0F, 0.025F});
        }
        engine.Step(kFrame);
    }

    std::vector<engine::FigurePart> parts;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations measure posing rather than
        // memory growth.
        parts.clear();
        for (const engine::HumanoidFigure* figure : figures) {
            figure->AppendParts(parts);
        }
        benchmark::DoNotOptimize(parts.data());
        benchmark::ClobberMemory();
    }
    // Items are figures, so the reported rate is figures per second; parts is the whole crowd's
    // count from the last iteration.
    state.SetItemsProcessed(state.iterations() * kFigures);
    state.counters["parts"] = static_cast<double>(parts.size());
}

}  // namespace

BENCHMARK(BM_AppendPartsOf50Figures);

// The candy from its real scene file, started by a tap. Measured: one whole frame with every
// piece held and a finger sliding over the candy without pressing (the pointer's pick among all
// the pieces), and one with every piece around the shape cut loose and falling onto the table.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "levels/candy/Candy.h"
#include "levels/candy/CandyPatch.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LevelManager.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/Camera.h"
#include "tests/support/GameRun.h"

namespace {

constexpr int kCandyScene = 9;

Candy* OpenCandy(testing_support::GameRun& game, benchmark::State& state) {
    game.engine().scenes().LoadSceneAsync(kCandyScene);
    if (!game.WaitForScene(kCandyScene)) {
        state.SkipWithError("the candy did not load");
        return nullptr;
    }
    game.Frames(2);
    game.Tap("Canvas/Start Screen");
    return Candy_::GameManager::Instance()->levelManager->candy.get();
}

// Goal: at most 20 us.
void CandyFrameWithAFingerHovering(benchmark::State& state) {
    testing_support::GameRun game;
    const Candy* candy = OpenCandy(game, state);
    if (candy == nullptr) {
        return;
    }
    auto& input = game.engine().System<engine::InputSystem>();
    int frame = 0;
    for (auto _ : state) {
        // Back and forth across the middle of the screen, over the pieces.
        const float sweep = std::sin(static_cast<float>(frame++) * 0.05F);
        input.MovePointer({360.0F + 250.0F * sweep, 660.0F});
        game.Frames(1);
    }
    state.counters["pieces"] =
        static_cast<double>(candy->outerPath.size() + candy->innerPath.size());
}

// Every piece around the shape but one cut loose (so the level keeps playing), then `settle`
// seconds of play; true when it is still being carved.
bool CutAllButOne(testing_support::GameRun& game, Candy& candy, double settle,
                  benchmark::State& state) {
    // Tapped one by one, all but one, so the level keeps playing.
    auto& input = game.engine().System<engine::InputSystem>();
    const std::vector<engine::Ref<CandyPatch>> outer = candy.outerPath;
    for (std::size_t i = 0; i + 1 < outer.size(); ++i) {
        if (const CandyPatch* piece = outer[i].get()) {
            const engine::Vector3 at =
                engine::Camera::main()->WorldToScreenPoint(piece->transform().position());
            input.PressPointer({at.x, at.y});
            game.Frames(1);
            input.ReleasePointer();
            game.Frames(1);
        }
    }
    game.Seconds(settle);
    if (Candy_::GameManager::Instance()->gameState != GameState::Play) {
        state.SkipWithError("the candy is no longer being carved");
        return false;
    }
    state.counters["loose"] = static_cast<double>(outer.size() - 1);
    return true;
}

void CandyFrameWithThePiecesCutLoose(benchmark::State& state) {
    testing_support::GameRun game;
    Candy* candy = OpenCandy(game, state);
    if (candy == nullptr || !CutAllButOne(game, *candy, 0.0, state)) {
        return;
    }
    for (auto _ : state) {
        game.Frames(1);
    }
}

// Goal: at most 100 us once the loose pieces have come to rest.
void CandyFrameWithTheLoosePiecesSettled(benchmark::State& state) {
    testing_support::GameRun game;
    Candy* candy = OpenCandy(game, state);
    if (candy == nullptr || !CutAllButOne(game, *candy, 30.0, state)) {
        return;
    }
    for (auto _ : state) {
        game.Frames(1);
    }
}

}  // namespace

BENCHMARK(CandyFrameWithAFingerHovering)->Unit(benchmark::kMicrosecond);
BENCHMARK(CandyFrameWithThePiecesCutLoose)->Unit(benchmark::kMicrosecond);
BENCHMARK(CandyFrameWithTheLoosePiecesSettled)->Unit(benchmark::kMicrosecond);

// The build's busiest street, from its real scene file, with every neighbour and the police out
// and walking their rounds for ever, every view cone on, sweeping and redrawn. The player is
// made invisible to the cones, so the street keeps playing. Measured: one whole frame, with the
// cones at their authored resolution and at the full one ray per degree, and one cone's redraw
// among the street's houses, per ray cast.

#include <benchmark/benchmark.h>

#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/VehicleWaypoint.h"
#include "levels/ringbell/detection/FieldOfView.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"

namespace {

constexpr float kFullResolution = 1.0F;

// Each walker's last point leads back to its first, so the rounds never end.
void SendEveryoneOut(engine::Engine& engine) {
    for (FollowAI* walker : engine.FindObjectsOfType<FollowAI>(engine::IncludeInactive::Yes)) {
        VehicleWaypoint* first =
            walker->target ? walker->target->GetComponent<VehicleWaypoint>() : nullptr;
        for (VehicleWaypoint* point = first; point != nullptr;) {
            VehicleWaypoint* next = point->nextPoint.get();
            if (next == nullptr || next == first) {
                point->nextPoint = first;
                break;
            }
            point = next;
        }
        walker->gameObject().SetActive(true);
        if (engine::Transform* group = walker->transform().parent()) {
            group->gameObject().SetActive(true);
        }
        if (engine::GameObject* cone = walker->fieldOfView.get()) {
            cone->SetActive(true);
        }
    }
}

// The Play scene, last in the build.
bool OpenBusiestStreet(testing_support::GameRun& game, benchmark::State& state) {
    const int busiestStreet = game.engine().scenes().sceneCount() - 1;
    game.engine().scenes().LoadSceneAsync(busiestStreet);
    if (!game.WaitForScene(busiestStreet)) {
        state.SkipWithError("the busiest street did not load");
        return false;
    }
    game.Seconds(0.5);
    GameManager::GM->playerAnimator->gameObject().SetLayer(0);
    SendEveryoneOut(game.engine());
    return true;
}

void BusiestStreetFrame(benchmark::State& state) {
    testing_support::GameRun game;
    if (!OpenBusiestStreet(game, state)) {
        return;
    }
    const auto cones = game.engine().FindObjectsOfType<FieldOfView>();
    if (state.range(0) != 0) {
        for (FieldOfView* cone : cones) {
            cone->meshResolution = kFullResolution;
        }
    }
    game.Seconds(2.0);
    double vertices = 0.0;
    for (auto _ : state) {
        game.Frames(1);
        for (const FieldOfView* cone : cones) {
            vertices += cone->viewMesh ? static_cast<double>(cone->viewMesh->vertices.size()) : 0;
        }
    }
    if (GameManager::GM->gameState != GameManager::GameState::Start) {
        state.SkipWithError("the street stopped playing");
    }
    state.counters["cones"] = static_cast<double>(cones.size());
    state.counters["cone_vertices"] = vertices / static_cast<double>(state.iterations());
}
BENCHMARK(BusiestStreetFrame)
    ->ArgName("full_resolution")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The casts of one redraw: a ray per step of the sweep, and for each edge found between two of
// them, a bisection of edgeResolveIterations casts.
void BusiestStreetConeRedraw(benchmark::State& state) {
    testing_support::GameRun game;
    if (!OpenBusiestStreet(game, state)) {
        return;
    }
    game.Seconds(2.0);
    FieldOfView& cone = *game.engine().FindObjectsOfType<FieldOfView>().front();
    cone.meshResolution = kFullResolution;
    const auto rays =
        static_cast<double>(engine::Mathf::RoundToInt(cone.viewAngle * cone.meshResolution) + 1);
    double casts = 0.0;
    for (auto _ : state) {
        cone.DrawFieldOfView();
        const auto edgePoints = static_cast<double>(cone.viewMesh->vertices.size()) - 1.0 - rays;
        casts += rays + edgePoints / 2.0 * cone.edgeResolveIterations;
    }
    state.counters["per_ray"] =
        benchmark::Counter(casts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rays_per_redraw"] = casts / static_cast<double>(state.iterations());
}
BENCHMARK(BusiestStreetConeRedraw);

}  // namespace

// The cost of the street's view cones: one cone's redraw at full resolution against a street of
// 200 houses (reported per ray cast), and whole frames of a busy street whose cones all sweep
// and redraw.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameTypes.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/detection/FieldOfView.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

constexpr int kHousesPerSide = 100;
constexpr int kHouseLayer = 9;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kViewAngle = 90.0F;
constexpr float kMeshResolution = 1.0F;
constexpr int kEdgeIterations = 4;

// Two rows of houses, 4 m apart along a 400 m street, some a little turned.
void BuildStreet(engine::Engine& engine) {
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < kHousesPerSide; ++i) {
            engine::GameObject& house = engine.CreateGameObject("House");
            house.SetLayer(kHouseLayer);
            house.transform().SetPosition(
                {8.0F * static_cast<float>(side), 3.0F, 4.0F * static_cast<float>(i)});
            house.transform().SetEulerAngles({0, static_cast<float>((i * 7) % 11) - 5.0F, 0});
            house.AddComponent<engine::BoxCollider>().SetSize({5, 6, 3.5F});
        }
    }
}

// A walker's cone at eye height, looking across the street so its rays meet the houses' corners.
FieldOfView& AddCone(engine::Engine& engine, float z) {
    engine::GameObject& object = engine.CreateGameObject("Cone");
    object.transform().SetPosition({0, 1.5F, z});
    object.transform().SetEulerAngles({0, 90, 0});
    engine::GameObject& view = engine.CreateGameObject("View", &object.transform());
    auto& filter = view.AddComponent<engine::MeshFilter>();
    view.AddComponent<engine::MeshRenderer>();
    auto& cone = object.AddComponent<FieldOfView>();
    cone.viewRadius = 12.0F;
    cone.viewAngle = kViewAngle;
    cone.targetMask = 1 << 8;
    cone.obstacleMask = 1 << kHouseLayer;
    cone.meshResolution = kMeshResolution;
    cone.edgeResolveIterations = kEdgeIterations;
    cone.edgeDstThreshold = 0.5F;
    cone.radarRotationSpeed = 0.5F;
    cone.radarRotationAngle = 45.0F;
    cone.viewMeshFilter = filter;
    return cone;
}

void StartPlaying(engine::Engine& engine) {
    engine::GameObject& managers = engine.CreateGameObject("Managers");
    managers.AddComponent<GameManager>();
    for (int i = 0; i < 5; ++i) {
        engine.Step(kFrame);
    }
    GameManager::GM->gameState = GameManager::GameState::Start;
}

void ConeRedraw(benchmark::State& state) {
    RegisterGameTypes();
    engine::Engine engine;
    BuildStreet(engine);
    FieldOfView& cone = AddCone(engine, 200.0F);
    StartPlaying(engine);
    const auto rays =
        static_cast<double>(engine::Mathf::RoundToInt(kViewAngle * kMeshResolution) + 1);
    double casts = 0.0;
    float yaw = 0.0F;
    for (auto _ : state) {
        // Each redraw looks a little further round, as the sweep would.
        yaw = yaw > 45.0F ? -45.0F : yaw + 0.7F;
        cone.transform().SetEulerAngles({0, 90.0F + yaw, 0});
        cone.DrawFieldOfView();
        const auto edgePoints = static_cast<double>(cone.viewMesh->vertices.size()) - 1.0 - rays;
        casts += rays + edgePoints / 2.0 * kEdgeIterations;
    }
    state.counters["per_ray"] =
        benchmark::Counter(casts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rays_per_redraw"] = casts / static_cast<double>(state.iterations());
}
BENCHMARK(ConeRedraw);

// Argument: the number of cones sweeping and redrawing along the street.
void BusyStreetFrame(benchmark::State& state) {
    RegisterGameTypes();
    engine::Engine engine;
    BuildStreet(engine);
    for (int i = 0; i < state.range(0); ++i) {
        AddCone(engine,
                10.0F + 380.0F * static_cast<float>(i) / static_cast<float>(state.range(0)));
    }
    StartPlaying(engine);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
}
BENCHMARK(BusyStreetFrame)->Arg(1)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

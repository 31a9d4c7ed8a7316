// Physics costs the game leans on: vision-cone ray casts down a street of 200 houses, and one
// physics step of 500 capsule characters walking through trigger lines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Times ray casts and physics steps in scenes built from code. RaycastStreet fires one repeatable
// set of rays through rows of box houses. The two capsule benchmarks share BuildField and differ
// in how runners move: by velocity as dynamic bodies, or by MovePosition as kinematic triggers.
// Each benchmark makes its own Engine, builds its scene and runs untimed steps before the timed
// loop, so building and first steps stay out of the result.
constexpr int kRays = 1000;
constexpr int kHousesPerSide = 100;
constexpr int kCapsules = 500;
constexpr float kStep = 0.02F;

struct RayCase {
    Vector3 origin;
    Vector3 direction;
};

// Two rows of houses, 4 m apart along a 400 m street, some a little turned.
void BuildStreet(engine::Engine& engine) {
    // The loop takes only -1 and 1, so the rows are centred at x = -8 and 8. Houses 5 m wide put
    // the inner faces near -5.5 and 5.5.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < kHousesPerSide; ++i) {
            engine::GameObject& house = engine.CreateGameObject("House");
            house.transform().SetPosition(
                {8.0F * static_cast<float>(side), 3.0F, 4.0F * static_cast<float>(i)});
            // The yaw stays between -5 and 5 degrees and repeats every 11 houses: house 1 gets 7 -
            // 5 = 2, house 2 gets 14 % 11 - 5 = -2.
            house.transform().SetEulerAngles({0, static_cast<float>((i * 7) % 11) - 5.0F, 0});
            house.AddComponent<engine::BoxCollider>().SetSize({5, 6, 3.5F});
        }
    }
}

// Rays at eye height from points along the street, in all horizontal directions.
std::vector<RayCase> StreetRays() {
    std::vector<RayCase> rays;
    // Seeding here gives each argument set the same rays, so their times and hit shares can be
    // compared.
    engine::Random::InitState(7);
    for (int i = 0; i < kRays; ++i) {
        const float angle = engine::Random::Range(0.0F, 360.0F) * engine::Mathf::Deg2Rad;
        // Starting within 4 m of the middle keeps origins out of the houses. Sine and cosine give
        // the direction unit length, so reach is in metres.
        rays.push_back(
            {{engine::Random::Range(-4.0F, 4.0F), 1.5F, engine::Random::Range(0.0F, 400.0F)},
             {std::sin(angle), 0.0F, std::cos(angle)}});
    }
    return rays;
}

// Arguments: the rays' length (0: unlimited), and whether each ray first looks for transforms
// moved since the step (autoSyncTransforms).
void RaycastStreet(benchmark::State& state) {
    const float reach =
        state.range(0) > 0 ? static_cast<float>(state.range(0)) : engine::PhysicsWorld::Infinity;
    engine::Engine engine;
    BuildStreet(engine);
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    world.SetAutoSyncTransforms(state.range(1) != 0);
    // With autosync off, rays do not look for moved transforms, so the houses' placement has to
    // reach the physics in these steps.
    for (int i = 0; i < 5; ++i) {
        engine.Step(kStep);
    }
    const std::vector<RayCase> rays = StreetRays();
    int hits = 0;
    for (auto _ : state) {
        for (const RayCase& ray : rays) {
            engine::RaycastHit hit;
            hits += world.Raycast(ray.origin, ray.direction, hit, reach) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // An inverted rate is time per item: an iteration of 500 us over 1000 rays reads as 0.5 us.
    state.counters["per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(RaycastStreet)
    ->ArgNames({"reach", "autosync"})
    ->Args({30, 1})
    ->Args({0, 1})
    ->Args({30, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

// A field with ten trigger lines across it, and 500 upright capsules (the runners).
std::vector<engine::Rigidbody*> BuildField(engine::Engine& engine, bool kinematicTriggers) {
    engine.CreateGameObject("Ground").AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
    for (int line = 1; line <= 10; ++line) {
        engine::GameObject& stripe = engine.CreateGameObject("Line");
        stripe.transform().SetPosition({0, 1.5F, 4.0F * static_cast<float>(line)});
        auto& box = stripe.AddComponent<engine::BoxCollider>();
        box.SetSize({50, 2, 0.5F});
        box.SetIsTrigger(true);
    }
    std::vector<engine::Rigidbody*> runners;
    // Rows of 25, 1.6 m apart: runner 26 is in column 1 of row 1, at x = -18.4, z = 1.6. The last
    // of the 20 rows starts at z = 30.4.
    for (int i = 0; i < kCapsules; ++i) {
        engine::GameObject& runner = engine.CreateGameObject("Runner");
        runner.transform().SetPosition(
            {1.6F * static_cast<float>(i % 25) - 20.0F, 1.4F, 1.6F * static_cast<float>(i / 25)});
        auto& capsule = runner.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3F);
        capsule.SetHeight(1.8F);
        // One flag sets both the trigger and the kinematic state, so the two capsule benchmarks
        // differ in body type but not in layout.
        capsule.SetIsTrigger(kinematicTriggers);
        auto& body = runner.AddComponent<engine::Rigidbody>();
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body.SetIsKinematic(kinematicTriggers);
        // The engine's objects own these bodies, so the pointers must not outlive the engine.
        runners.push_back(&body);
    }
    return runners;
}

// Dynamic capsules walking forward at 2 m/s; those past the last line start over.
void StepWalkingCapsules(benchmark::State& state) {
    engine::Engine engine;
    engine.time().SetFixedDeltaTime(kStep);
    const std::vector<engine::Rigidbody*> runners = BuildField(engine, false);
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    // One simulated second without a push lets the dynamic capsules settle on the ground before
    // timing.
    for (int i = 0; i < 50; ++i) {
        world.PhysicsStep(kStep);
    }
    for (auto _ : state) {
        for (engine::Rigidbody* runner : runners) {
            engine::Transform& at = runner->transform();
            // The last line is at z = 40. Going back 40 m, ten line gaps, keeps a runner's place
            // between lines: 42.02 becomes 2.02.
            if (at.position().z > 42.0F) {
                at.SetPosition(at.position() - Vector3{0, 0, 40});
            }
            // Keeping the current y velocity leaves falling and ground contact to the physics; a
            // zero here would cancel gravity's gain at each step.
            runner->SetVelocity({0, runner->velocity().y, 2});
        }
        world.PhysicsStep(kStep);
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepWalkingCapsules)->Unit(benchmark::kMicrosecond);

// Kinematic trigger capsules (runners whose ragdoll bones are off) moved by MovePosition.
void StepKinematicTriggerCapsules(benchmark::State& state) {
    engine::Engine engine;
    engine.time().SetFixedDeltaTime(kStep);
    const std::vector<engine::Rigidbody*> runners = BuildField(engine, true);
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    world.PhysicsStep(kStep);
    for (auto _ : state) {
        for (engine::Rigidbody* runner : runners) {
            // A step covers 2 * 0.02 = 0.04 m. The target starts from the transform, so runners
            // advance only because each step brings the last move into it.
            Vector3 next = runner->transform().position() + Vector3{0, 0, 2.0F * kStep};
            if (next.z > 42.0F) {
                next.z -= 40.0F;
            }
            runner->MovePosition(next);
        }
        world.PhysicsStep(kStep);
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepKinematicTriggerCapsules)->Unit(benchmark::kMicrosecond);

}  // namespace

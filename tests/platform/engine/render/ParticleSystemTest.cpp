/*
 * Steps an engine at 60 frames a second and checks how many particles a system emits, where they
 * fly and when they end. The fixture creates an emitter while its object is inactive, applies the
 * test's settings and then activates it, which starts the play. Tests then advance whole frames
 * and compare counts with rate times elapsed time. Frames move game time on, so emission and age
 * stand still at time scale zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/core/Engine.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace {

using engine::GameObject;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class Particles : public ::testing::Test {
protected:
    // Set up while inactive, so that playing on awake starts with these settings.
    ParticleSystem& Emitter(const std::function<void(ParticleSystem&)>& setUp,
                            Vector3 position = Vector3::zero()) {
        // The object must be inactive before the component is added; otherwise the play could
        // start before setUp has run. The long lifetime and zero rate are a quiet base that setUp
        // can override, so a test counts just the particles it asks for.
        GameObject& object = engine.CreateGameObject("Sparks");
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        system.startLifetime = 10.0F;
        system.emissionRate = 0.0F;
        setUp(system);
        object.SetActive(true);
        return system;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    engine::Engine engine;
};

TEST_F(Particles, ABurstThenTheRateUntilThePlayEnds) {
    ParticleSystem& sparks = Emitter([](ParticleSystem& s) {
        s.duration = 1.0F;
        s.loop = false;
        s.burstCount = 3;
        s.emissionRate = 10.0F;
    });
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(sparks.particleCount(), 0) << "nothing flies before the first frame";
    Frames(1);
    // One frame at 10 a second earns a sixth of a particle, so the count is the burst alone. After
    // 30 frames it is 3 + 5, after 60 frames 3 + 10.
    EXPECT_EQ(sparks.particleCount(), 3);
    Frames(29);
    EXPECT_EQ(sparks.particleCount(), 8);
    Frames(30);
    EXPECT_EQ(sparks.particleCount(), 13);
    Frames(60);
    // The play lasted one second, so the second after it adds nothing, and with a 10 second
    // lifetime nothing has died yet.
    EXPECT_EQ(sparks.particleCount(), 13);
    EXPECT_FALSE(sparks.isEmitting());
    EXPECT_TRUE(sparks.isPlaying()) << "its particles still fly";
    // This brings the clock to 12 seconds. The last particle was born by second 1 and is gone by
    // second 11, and the system stops playing once none are left.
    Frames(600);
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(Particles, ALoopRepeatsItsBurstEveryRound) {
    ParticleSystem& fountain = Emitter([](ParticleSystem& s) {
        s.duration = 1.0F;
        s.burstCount = 2;
        s.emissionRate = 4.0F;
    });
    Frames(150);
    // 150 frames are 2.5 seconds: two full rounds of 2 + 4, then a third burst of 2 and half a
    // second at 4 a second, 16 in all. The time read next is the position within the round, not
    // the total.
    EXPECT_EQ(fountain.particleCount(), 2 * (2 + 4) + 2 + 2);
    EXPECT_NEAR(fountain.time(), 0.5F, 1e-3F);
    EXPECT_TRUE(fountain.isEmitting());
}

TEST_F(Particles, StopEndsTheEmissionAndTheParticlesDieOut) {
    ParticleSystem& smoke = Emitter([](ParticleSystem& s) {
        s.emissionRate = 20.0F;
        s.startLifetime = 0.5F;
    });
    Frames(60);
    const int flying = smoke.particleCount();
    EXPECT_GT(flying, 5);
    smoke.Stop();
    // Stop ends the playing state at once though particles still fly, unlike a play that runs out
    // by itself and counts as playing until its last particle dies.
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_EQ(smoke.particleCount(), flying);
    // 31 frames are just over the half-second lifetime, so even a particle born in the last frame
    // before Stop has died.
    Frames(31);
    EXPECT_EQ(smoke.particleCount(), 0);

    smoke.Play();
    Frames(10);
    EXPECT_GT(smoke.particleCount(), 0);
    smoke.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(smoke.particleCount(), 0);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto setUp = [](int seed) {
        // The seed is captured by value because the returned function outlives the call that made
        // it.
        return [seed](ParticleSystem& s) {
            s.shape = ParticleShape::Cone;
            s.angle = 30.0F;
            s.radius = 0.5F;
            s.gravityModifier = 1.0F;
            s.emissionRate = 30.0F;
            s.randomSeed = seed;
        };
    };
    ParticleSystem& first = Emitter(setUp(7));
    ParticleSystem& twin = Emitter(setUp(7));
    ParticleSystem& other = Emitter(setUp(8));
    Frames(20);
    // 20 frames at 30 a second give 10 particles.
    ASSERT_EQ(first.particleCount(), 10);
    std::vector<Vector3> firstRun;
    for (std::size_t i = 0; i < first.particles().size(); ++i) {
        // The positions are copied out because the clearing stop below discards the particles they
        // came from.
        firstRun.push_back(first.particles()[i].position);
        // Exact equality is intended: the same seed, settings and steps must repeat the same
        // arithmetic.
        EXPECT_EQ(first.particles()[i].position, twin.particles()[i].position);
    }
    EXPECT_NE(first.particles()[0].position, other.particles()[0].position);

    first.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    // Playing again after a clear must restart the random sequence from the seed; continuing it
    // would give different positions.
    first.Play();
    Frames(20);
    ASSERT_EQ(first.particleCount(), 10);
    for (std::size_t i = 0; i < firstRun.size(); ++i) {
        EXPECT_EQ(first.particles()[i].position, firstRun[i]) << "a replay matches, particle " << i;
    }
}

TEST_F(Particles, FlyFromTheirShapeAlongTheObjectAndFall) {
    const Vector3 origin{1, 2, 3};
    ParticleSystem& straight = Emitter(
        [](ParticleSystem& s) {
            s.shape = ParticleShape::None;
            s.startSpeed = 2.0F;
            s.burstCount = 1;
        },
        origin);
    // The turn comes before the first frame, when the burst is emitted, so the particle already
    // leaves along the turned forward axis.
    straight.transform().SetEulerAngles({0, 90, 0});
    ParticleSystem& ball = Emitter(
        [](ParticleSystem& s) {
            s.shape = ParticleShape::Sphere;
            s.radius = 1.5F;
            s.startSpeed = 0.0F;
            s.burstCount = 50;
        },
        origin);
    ParticleSystem& dropping = Emitter(
        [](ParticleSystem& s) {
            s.shape = ParticleShape::None;
            s.startSpeed = 0.0F;
            s.gravityModifier = 1.0F;
            s.burstCount = 1;
        },
        origin);
    // The burst is born in the first frame with age 0, so 31 frames make it 30 frames old, or 0.5
    // seconds. At speed 2 that is one unit along X, from 1 to 2.
    Frames(31);

    const engine::Particle& flying = straight.particles().at(0);
    EXPECT_NEAR(flying.age, 0.5F, 1e-4F);
    EXPECT_NEAR(flying.position.x, origin.x + 2.0F * flying.age, 1e-4F) << "forward is +X now";
    EXPECT_NEAR(flying.position.y, origin.y, 1e-4F);
    EXPECT_NEAR(flying.position.z, origin.z, 1e-4F);
    for (const engine::Particle& particle : ball.particles()) {
        // With a start speed of 0 the particles stay where they were born, so this tests the
        // sphere's spawn radius. The margin covers rounding.
        EXPECT_LE(Vector3::Distance(particle.position, origin), 1.5F + 1e-4F);
    }
    const engine::Particle& falling = dropping.particles().at(0);
    EXPECT_LT(falling.velocity.y, -4.5F);
    EXPECT_LT(falling.position.y, origin.y - 1.0F);
}

TEST_F(Particles, ActivationPlaysAgainAndDeactivationClears) {
    ParticleSystem& impact = Emitter([](ParticleSystem& s) {
        s.loop = false;
        s.burstCount = 4;
    });
    Frames(2);
    ASSERT_EQ(impact.particleCount(), 4);
    impact.gameObject().SetActive(false);
    EXPECT_EQ(impact.particleCount(), 0);
    EXPECT_FALSE(impact.isPlaying());
    impact.gameObject().SetActive(true);
    Frames(1);
    // Four and not eight: the earlier burst was cleared on deactivation and a new play emits its
    // own.
    EXPECT_EQ(impact.particleCount(), 4);

    engine.time().SetTimeScale(0.0F);
    // 600 frames would be the whole 10 second lifetime if game time were running.
    Frames(600);
    EXPECT_EQ(impact.particleCount(), 4) << "paused game time stops the particles too";
    EXPECT_NEAR(impact.particles()[0].age, 0.0F, 1e-6F);

    ParticleSystem& idle = Emitter([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.burstCount = 4;
    });
    // Time has to run again here, or the idle system would stay empty because of the pause and not
    // because of playOnAwake.
    engine.time().SetTimeScale(1.0F);
    Frames(5);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.particleCount(), 0);
}

}  // namespace

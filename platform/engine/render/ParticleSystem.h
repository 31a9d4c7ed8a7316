#pragma once

// ParticleSystem: an emitter of short-lived points (bullet impacts, blood, sparks), simulated
// here on game time so that frontends only draw them. Particles live in world space: each
// starts where the shape puts it around the object and flies off at startSpeed, pulled down
// by gravityModifier times normal gravity, until its lifetime is over.
//
// A play lasts `duration` seconds (again and again when looping): `burstCount` particles at
// its start, then `emissionRate` per second. Every play draws from a random sequence seeded
// with `randomSeed`, so the same play gives the same particles. A system that plays on awake
// starts each time its object becomes active and is cleared when it becomes inactive.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"

namespace engine {

// None: from the object's position along its forward. Sphere: from inside the radius, away
// from the centre. Cone: from a disc of the radius across the object's forward, spreading by
// up to `angle` degrees from it.
enum class ParticleShape { None, Sphere, Cone };

inline constexpr std::array<std::string_view, 3> kParticleShapeNames = {"None", "Sphere", "Cone"};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0F;
    float lifetime = 0.0F;
    float size = 1.0F;
    Color color = Color::white();
};

class ParticleSystem final : public Component {
public:
    float duration = 5.0F;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0F;
    float startSpeed = 5.0F;
    float startSize = 1.0F;
    Color startColor = Color::white();
    float gravityModifier = 0.0F;
    int maxParticles = 1000;
    float emissionRate = 10.0F;
    int burstCount = 0;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0F;
    float angle = 25.0F;
    int randomSeed = 0;

    // Starts a play from its beginning; does nothing while already playing.
    void Play();
    // Ends the play; particles in flight live on unless cleared.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { particles_.clear(); }

    // From Play until Stop, or until a play that does not loop has emitted all and every
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current play (into the current round when looping).
    float time() const;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double Duration() const;
    std::int64_t EmittedBy(double playTime) const;
    void Advance(float seconds);
    void Emit(std::int64_t count);
    Particle Spawn();

    RandomSource random_{0};
    std::vector<Particle> particles_;
    double playTime_ = 0.0;
    std::int64_t emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine

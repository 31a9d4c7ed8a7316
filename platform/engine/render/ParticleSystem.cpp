/*
 * Simulates particles on the engine's frame time. Update hands each positive step to Advance,
 * which ages and moves the living particles, then works out how many the play should have emitted
 * so far and spawns the difference. Because emission follows this running total rather than a
 * per-frame amount, fractions of a particle are not lost between frames. Play resets the clock,
 * the total and the random sequence together, and the three must stay in step for a play to
 * repeat.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/NamedEnumField.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81F;
// The shortest play the mobile engines allow; also keeps looping rounds from being empty.
constexpr double kShortestDuration = 0.05;
// Sums of frame times fall a hair short of round numbers; count a particle that is due then.
constexpr double kDueSlack = 1e-6;

// Rounds down with the slack added: 2.9999999 counts as 3, while 2.99 stays 2.
std::int64_t Whole(double amount) {
    return static_cast<std::int64_t>(std::floor(amount + kDueSlack));
}

}  // namespace

double ParticleSystem::Duration() const {
    return std::max(static_cast<double>(duration), kShortestDuration);
}

// Total due since the play began, not since the last frame. Negative rates and bursts count as
// zero.
std::int64_t ParticleSystem::EmittedBy(double playTime) const {
    const double rate = std::max(static_cast<double>(emissionRate), 0.0);
    const std::int64_t burst = std::max(burstCount, 0);
    const double length = Duration();
    if (!loop) {
        return burst + Whole(rate * std::min(playTime, length));
    }
    // Finished rounds count in full, then the current round adds its burst and its share so far.
    // With duration 5, rate 10 and burst 3, a play time of 12 gives 2 * 53 + 3 + 20 = 129.
    const std::int64_t perRound = Whole(rate * length);
    const auto rounds = static_cast<std::int64_t>(std::floor(playTime / length + kDueSlack));
    // The slack may count a round just before it ends, which would make this remainder slightly
    // negative.
    const double intoRound = std::max(playTime - static_cast<double>(rounds) * length, 0.0);
    return rounds * (burst + perRound) + burst + std::min(Whole(rate * intoRound), perRound);
}

float ParticleSystem::time() const {
    const double length = Duration();
    return static_cast<float>(loop ? std::fmod(playTime_, length) : std::min(playTime_, length));
}

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    // Reseeding here makes every play repeat the same sequence. Particles left over from an
    // earlier play are not cleared.
    random_.InitState(static_cast<std::uint32_t>(randomSeed));
    playTime_ = 0.0;
    emitted_ = 0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    const float step = engine().time().deltaTime();
    if (step > 0.0F) {
        Advance(step);
    }
}

void ParticleSystem::Advance(float seconds) {
    const float fall = kGravity * gravityModifier * seconds;
    // Runs whether or not the system is playing, so particles still in flight after Stop finish
    // their lives. Velocity changes before position, so a step already moves with its new fall
    // speed.
    std::erase_if(particles_, [seconds, fall](Particle& particle) {
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            return true;
        }
        particle.velocity.y += fall;
        particle.position += particle.velocity * seconds;
        return false;
    });
    if (emitting_) {
        playTime_ += seconds;
        // Emission is switched off before the total is taken, yet this last step still emits what
        // remains; EmittedBy caps the time at the duration.
        if (!loop && playTime_ >= Duration()) {
            emitting_ = false;
        }
        const std::int64_t due = EmittedBy(playTime_);
        // New particles join after the ageing pass, so they start at age zero and first move in
        // the next step.
        Emit(due - emitted_);
        emitted_ = due;
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Emit(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        // The random sequence moves on for dropped particles too, so a cap does not change
        // the particles that do fly.
        Particle particle = Spawn();
        if (particleCount() < maxParticles) {
            particles_.push_back(particle);
        }
    }
}

Particle ParticleSystem::Spawn() {
    Vector3 from = Vector3::zero();
    Vector3 direction = Vector3::forward();
    switch (shape) {
        case ParticleShape::None:
            break;
        case ParticleShape::Sphere:
            direction = random_.onUnitSphere();
            // The distance from the centre is drawn evenly, so particles start more densely near
            // the middle than near the surface.
            from = direction * (radius * random_.value());
            break;
        case ParticleShape::Cone: {
            const Vector2 across = random_.insideUnitCircle();
            // The clamp keeps the tangent finite, as it grows without bound towards 90 degrees.
            const float spread = std::tan(std::clamp(angle, 0.0F, 89.0F) * Mathf::Deg2Rad);
            from = Vector3{across.x * radius, across.y * radius, 0.0F};
            // The same disc point sets both start and tilt, so the lean grows outwards. At angle
            // 25 the tangent is about 0.466: a rim particle leans 25 degrees, one halfway out
            // about 13.
            direction = Vector3{across.x * spread, across.y * spread, 1.0F}.normalized();
            break;
        }
    }
    Particle particle;
    // Converted to world space once, at birth, so moving the object later does not drag its
    // particles along.
    particle.position = transform().TransformPoint(from);
    particle.velocity = transform().TransformDirection(direction) * startSpeed;
    particle.lifetime = startLifetime;
    particle.size = startSize;
    particle.color = startColor;
    return particle;
}

void ParticleSystem::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("duration", duration);
    visitor.Field("loop", loop);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("startLifetime", startLifetime);
    visitor.Field("startSpeed", startSpeed);
    visitor.Field("startSize", startSize);
    visitor.Field("startColor", startColor);
    visitor.Field("gravityModifier", gravityModifier);
    visitor.Field("maxParticles", maxParticles);
    visitor.Field("emissionRate", emissionRate);
    visitor.Field("burstCount", burstCount);
    NamedEnumField(visitor, "shape", shape, kParticleShapeNames, *this);
    visitor.Field("radius", radius);
    visitor.Field("angle", angle);
    visitor.Field("randomSeed", randomSeed);
}

}  // namespace engine

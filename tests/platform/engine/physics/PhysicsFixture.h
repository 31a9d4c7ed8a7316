/*
 * Gives each test its own engine and lets the test drive time by hand: helpers build the objects,
 * Steps runs frames, and results are read from the world or from the lines TriggerLog gathered.
 * Box and Trigger go through Object, so an object is in place before its collider is added. The
 * event lines sit in one static list shared by every TriggerLog, while the engine belongs to the
 * fixture, so the constructor empties the list before a test begins.
 */
#pragma once

// A small world for physics tests: an engine stepping 50 physics steps a second, one frame per
// step, and helpers that build objects with colliders and bodies in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace physics_test {

inline constexpr float kStep = 0.02F;

// Writes every trigger event its object gets: "<receiver> enter <other collider's object>".
class TriggerLog : public engine::Behaviour {
public:
    // A function-local static outlives the engine of a single test. Handlers on different objects
    // append to the same list, which keeps the order of calls across objects.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTriggerEnter(engine::Collider& other) override {
        Lines().push_back(name() + " enter " + other.name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        Lines().push_back(name() + " exit " + other.name());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        // Steps passes the same constant as the frame time; if the two differed, a frame could run
        // no step or several.
        engine.time().SetFixedDeltaTime(kStep);
        TriggerLog::Lines().clear();
    }

    engine::PhysicsWorld& world() { return engine.System<engine::PhysicsWorld>(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kStep);
        }
    }

    // Hands over the lines and leaves the list empty, so each check sees only the events since the
    // previous one.
    std::vector<std::string> TakeLines() { return std::exchange(TriggerLog::Lines(), {}); }

    engine::GameObject& Object(const std::string& name, engine::Vector3 position) {
        engine::GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(position);
        return object;
    }

    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position,
                             engine::Vector3 size = engine::Vector3::one()) {
        auto& box = Object(name, position).AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    engine::BoxCollider& Trigger(const std::string& name, engine::Vector3 position,
                                 engine::Vector3 size = engine::Vector3::one()) {
        engine::BoxCollider& box = Box(name, position, size);
        box.SetIsTrigger(true);
        box.gameObject().AddComponent<TriggerLog>();
        return box;
    }

    // A sphere that moves only where it is put, logging the triggers it meets.
    engine::Rigidbody& KinematicBall(const std::string& name, engine::Vector3 position) {
        engine::GameObject& object = Object(name, position);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.25F);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        object.AddComponent<TriggerLog>();
        return body;
    }

    engine::Rigidbody& FallingBox(const std::string& name, engine::Vector3 position) {
        engine::GameObject& object = Object(name, position);
        object.AddComponent<engine::BoxCollider>();
        return object.AddComponent<engine::Rigidbody>();
    }

    // The member shares its name with the namespace; engine::X still finds the namespace, because
    // lookup of a name before :: ignores variables.
    engine::Engine engine;
};

}  // namespace physics_test

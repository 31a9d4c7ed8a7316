#pragma once

// Builds objects from scene data written in a test, the way a scene file holds them, and
// compares geometry with a tolerance.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/SceneBuilder.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {

inline void PrintTo(Rect r, std::ostream* out) {
    *out << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ')';
}

}  // namespace engine

namespace scene_data {

inline std::vector<engine::GameObject*> Build(engine::Engine& engine, std::string_view objects) {
    engine::SceneBuilder builder(engine, "test scene", engine.scenes().activeIndex());
    // The builder reads the fields from the data when it finishes.
    const nlohmann::json data = nlohmann::json::parse(objects);
    const std::vector<engine::GameObject*> roots = builder.BuildList(data, nullptr);
    builder.Finish(roots);
    return roots;
}

// The component of type T on the object at a path; a missing one fails the test with an
// exception, which gtest reports.
template <class T>
T& Get(const engine::Engine& engine, std::string_view path) {
    const engine::GameObject* object = engine.Find(path);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        throw std::runtime_error("no component of the asked type at " + std::string(path));
    }
    return *component;
}

template <class T>
T& Get(const engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
        throw std::runtime_error("no component of the asked type on " + object.name());
    }
    return *component;
}

inline float Gap(float a, float b) {
    return a > b ? a - b : b - a;
}
inline float Gap(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).magnitude();
}
inline float Gap(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).magnitude();
}
inline float Gap(engine::Rect a, engine::Rect b) {
    return (a.min() - b.min()).magnitude() + (a.size() - b.size()).magnitude();
}

// The expected value takes the actual value's type, so it can be written as a braced list.
template <class T>
::testing::AssertionResult Near(T actual, std::type_identity_t<T> expected, float tolerance) {
    if (Gap(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

}  // namespace scene_data

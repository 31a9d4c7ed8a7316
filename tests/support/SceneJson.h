#pragma once

// Builders for small scenes written in a test: points, references, assets, components and
// objects in the scene files' own JSON form.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/engine/math/Vector3.h"

namespace testing_support::scene_json {

using nlohmann::json;

inline json Vec(engine::Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

inline json Ref(int id) {
    return {{"ref", id}};
}

inline json Asset(const std::string& name) {
    return {{"asset", name}};
}

// An id of 0 leaves the component without one.
inline json Component(const std::string& type, json fields = json::object(), int id = 0) {
    json node = {{"type", type}, {"fields", std::move(fields)}};
    if (id != 0) {
        node["id"] = id;
    }
    return node;
}

// An id of 0 leaves the object without one.
inline json Object(const std::string& name, int id, engine::Vector3 position,
                   json components = json::array(), json children = json::array()) {
    json node = {{"name", name},
                 {"position", Vec(position)},
                 {"components", std::move(components)},
                 {"children", std::move(children)}};
    if (id != 0) {
        node["id"] = id;
    }
    return node;
}

}  // namespace testing_support::scene_json

#pragma once

// What the bot sees on screen: an object by name or path, when it is there and shown.

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace autoplay {

inline engine::GameObject* Shown(engine::Engine& engine, const char* path) {
    engine::GameObject* object = engine.Find(path);
    return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace autoplay

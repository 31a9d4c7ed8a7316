#pragma once

// Where the build's scenes stand: 0 the splash, 1 the main menu, then the regular levels
// (level n is scene n + 1), and last the scene the menu's Play opens.

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"

namespace build_scenes {

inline constexpr int kMainMenu = 1;

inline int RegularLevelCount(engine::Engine& engine) {
    constexpr int kScenesBesideLevels = 3;
    return engine.scenes().sceneCount() - kScenesBesideLevels;
}

}  // namespace build_scenes

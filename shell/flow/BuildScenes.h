#pragma once

// Where the build's scenes stand: 0 the splash, 1 the main menu, then the regular levels
// (level n is scene n + 1), and last the scene the menu's Play opens, a bonus level.

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"

namespace build_scenes {

inline constexpr int kMainMenu = 1;

inline int RegularLevelCount(engine::Engine& engine) {
    constexpr int kScenesBesideLevels = 3;
    return engine.scenes().sceneCount() - kScenesBesideLevels;
}

inline int PlayScene(engine::Engine& engine) {
    return engine.scenes().sceneCount() - 1;
}

inline bool InPlayScene(engine::Engine& engine) {
    return engine.scenes().activeIndex() == PlayScene(engine);
}

// The stored level number. One outside the regular levels (a damaged save, or a build with fewer
// levels) is logged and replaced by level 1, which is stored back.
int StoredLevel(engine::Engine& engine);

}  // namespace build_scenes

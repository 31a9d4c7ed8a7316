/*
 * Reads the saved level and repairs it when this build has no such level.
 */
#include "shell/flow/BuildScenes.h"

#include <string>

#include "gamekit/Prefs.h"
#include "platform/engine/log/Log.h"

namespace build_scenes {

int StoredLevel(engine::Engine& engine) {
    const int stored = Prefs::Read(PrefKeys::CurrentLevel);
    const int count = RegularLevelCount(engine);
    // With six scenes there are three regular levels, so 1 to 3 pass and 0 or 4 resets to 1.
    if (stored >= 1 && stored <= count) {
        return stored;
    }
    engine::Log::Warning("The stored level " + std::to_string(stored) + " is not one of the " +
                         std::to_string(count) + " levels: starting again at level 1");
    Prefs::Write(PrefKeys::CurrentLevel, 1);
    return 1;
}

}  // namespace build_scenes

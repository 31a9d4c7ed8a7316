/*
 * Turns the stored model index into a candy in the scene. Init reads the index, and SelectMode
 * brings it into the list's range, loads the template of that name, instantiates it and keeps the
 * copy's Candy component for the game manager to start. A failure is logged and not thrown, so
 * whoever uses `candy` has to test it for null.
 */
#include "levels/candy/LevelManager.h"

#include <memory>
#include <string>

#include "gamekit/Prefs.h"
#include "levels/candy/Candy.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

namespace Candy_ {

void LevelManager::Operations(engine::OperationTable& table) {
    table.Add("Init", &LevelManager::Init);
    table.Add("OnLevelStart", &LevelManager::OnLevelStart);
    table.Add("SelectMode", &LevelManager::SelectMode);
}

void LevelManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("candyName", candyName);
    v.Field("candy", candy);
    v.Field("confetti", confetti);
}

void LevelManager::Init() {
    OnLevelStart();
}

void LevelManager::OnLevelStart() {
    SelectMode(Prefs::Read(PrefKeys::CandyModeHandler));
}

void LevelManager::SelectMode(int ModelIndex) {
    // Tested before the range check, since in an empty list even the fallback index 0 would be out
    // of bounds.
    if (candyName.empty()) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": Candy_.LevelManager has no candyName; no candy to play");
        return;
    }
    // Every model has had its turn: start the list again.
    if (ModelIndex < 0 || ModelIndex >= static_cast<int>(candyName.size())) {
        ModelIndex = 0;
        // Stored as well as used, so that the next step counts from the start: with three models a
        // stored 3 becomes 0, and adding one then gives 1.
        Prefs::Write(PrefKeys::CandyModeHandler, ModelIndex);
    }
    const std::string& name = candyName[static_cast<std::size_t>(ModelIndex)];
    const std::shared_ptr<const engine::Template> model = engine().resources().LoadTemplate(name);
    // A template that did not load and a copy that was not made both end as null, so one check
    // covers them.
    engine::GameObject* copy = model ? engine().Instantiate(*model) : nullptr;
    if (copy == nullptr) {
        engine::Log::Error(transform().HierarchyPath() + ": Candy_.LevelManager cannot create \"" +
                           name + "\"");
        return;
    }
    candy = copy->GetComponent<Candy>();
    if (!candy) {
        engine::Log::Error(transform().HierarchyPath() + ": \"" + name +
                           "\" has no Candy on its root; the level cannot be played");
    }
}

}  // namespace Candy_

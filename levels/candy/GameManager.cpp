/*
 * Supplies the entry actions that the shared state machine runs once a state's delay is over. Init
 * has the level manager create the candy, Play hides the start screen and starts that candy, and
 * the two end states ask the screen hub for their screen. Play relies on Init having run, because
 * only then is the level's candy reference filled.
 */
#include "levels/candy/GameManager.h"

#include "gamekit/Prefs.h"
#include "levels/candy/Candy.h"
#include "levels/candy/CanvasManager.h"
#include "levels/candy/LevelManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace Candy_ {

void GameManager::Operations(engine::OperationTable& table) {
    AddStateOperations(table);
}

void GameManager::Fields(engine::FieldVisitor& v) {
    LevelStateMachine::Fields(v);
    v.Field("levelManager", levelManager);
}

void GameManager::InitState() {
    if (LevelManager* level = Level()) {
        level->Init();
    }
    CanvasManager::Instance()->GameInit();
}

void GameManager::PlayState() {
    CanvasManager::Instance()->PlayGame();
    LevelManager* level = Level();
    // Null for a missing level as well as a missing candy; Level() has already logged the first,
    // so only the second is logged below.
    if (Candy* model = level != nullptr ? level->candy.get() : nullptr) {
        model->OnStart();
    } else if (level != nullptr) {
        engine::Log::Error("Candy_.GameManager: the level has no candy model to start");
    }
}

void GameManager::CompletedState() {
    // Stored without a range check: with three models a 2 becomes 3, which
    // LevelManager::SelectMode turns back into 0.
    Prefs::Write(PrefKeys::CandyModeHandler, Prefs::Read(PrefKeys::CandyModeHandler) + 1);
    if (LevelManager* level = Level()) {
        if (engine::GameObject* confetti = level->confetti.get()) {
            confetti->SetActive(true);
        }
    }
    CanvasManager::Instance()->LevelCompleted(1.0F);
}

void GameManager::FailedState() {
    CanvasManager::Instance()->LevelFailed(1.0F);
}

LevelManager* GameManager::Level() {
    LevelManager* level = levelManager.get();
    if (level == nullptr) {
        engine::Log::Error("Candy_.GameManager on " + gameObject().name() +
                           ": levelManager is not set");
    }
    return level;
}

}  // namespace Candy_

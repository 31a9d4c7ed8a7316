#include "levels/candy/CanvasManager.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/LevelFailed.h"

namespace Candy_ {

namespace {

void Show(engine::GameObject* screen, bool shown) {
    if (screen != nullptr) {
        screen->SetActive(shown);
    }
}

}  // namespace

void CanvasManager::Operations(engine::OperationTable& table) {
    table.Add("LevelCompleted",
              static_cast<void (CanvasManager::*)()>(&CanvasManager::LevelCompleted));
    table.Add("LevelFail", &CanvasManager::LevelFail);
}

void CanvasManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("startScreen", startScreen);
    v.Field("levelCompleted", levelCompleted);
    v.Field("levelFailed", levelFailed);
}

void CanvasManager::GameInit() {
    engine::Log::Info("GameInit");
    Show(startScreen.get(), true);
}

void CanvasManager::PlayGame() {
    Show(startScreen.get(), false);
}

void CanvasManager::LevelCompleted(float delay) {
    Invoke("LevelCompleted", delay);
}

void CanvasManager::LevelFailed(float delay) {
    Invoke("LevelFail", delay);
}

void CanvasManager::LevelCompleted() {
    Show(levelCompleted.get(), true);
}

void CanvasManager::LevelFail() {
    if (::LevelFailed* screen = levelFailed.get()) {
        Show(&screen->gameObject(), true);
    }
}

}  // namespace Candy_

#include "levels/glassbridge/CanvasManager.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/LevelFailed.h"

namespace TG {

namespace {

void Show(engine::GameObject* screen) {
    if (screen != nullptr) {
        screen->SetActive(true);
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
    v.Field("gameplayScreen", gameplayScreen);
    v.Field("levelCompleted", levelCompleted);
    v.Field("levelFailed", levelFailed);
}

void CanvasManager::GameInit() {
    engine::Log::Info("GameInit");
    Show(startScreen.get());
}

void CanvasManager::PlayState() {
    Show(gameplayScreen.get());
}

void CanvasManager::LevelCompleted(float delay) {
    Invoke("LevelCompleted", delay);
}

void CanvasManager::LevelFailed(float delay) {
    Invoke("LevelFail", delay);
}

void CanvasManager::LevelCompleted() {
    Show(levelCompleted.get());
}

void CanvasManager::LevelFail() {
    if (::LevelFailed* screen = levelFailed.get()) {
        Show(&screen->gameObject());
    }
}

}  // namespace TG

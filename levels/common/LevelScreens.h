#pragma once

// The screen hub of the glass-bridge and candy levels, a single-instance manager: the start
// screen shown in Init, and the completed and failed screens shown a delay after the level ends
// (the delayed calls "LevelCompleted" and "LevelFail").

#include "gamekit/Singleton.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/LevelFailed.h"

template <class T>
class LevelScreens : public Singleton<T> {
public:
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> levelCompleted;
    engine::Ref<::LevelFailed> levelFailed;

    void Fields(engine::FieldVisitor& v) override {
        Singleton<T>::Fields(v);
        v.Field("startScreen", startScreen);
        v.Field("levelCompleted", levelCompleted);
        v.Field("levelFailed", levelFailed);
    }

    void GameInit() {
        engine::Log::Info("GameInit");
        Show(startScreen.get(), true);
    }
    void LevelCompleted(float delay) { this->Invoke("LevelCompleted", delay); }
    void LevelFailed(float delay) { this->Invoke("LevelFail", delay); }

protected:
    // The derived hub's Operations adds these to its own.
    static void AddScreenOperations(engine::OperationTable& table) {
        table.Add("LevelCompleted",
                  static_cast<void (LevelScreens::*)()>(&LevelScreens::LevelCompleted));
        table.Add("LevelFail", &LevelScreens::LevelFail);
    }

    static void Show(engine::GameObject* screen, bool shown) {
        if (screen != nullptr) {
            screen->SetActive(shown);
        }
    }

private:
    void LevelCompleted() { Show(levelCompleted.get(), true); }
    void LevelFail() {
        if (::LevelFailed* screen = levelFailed.get()) {
            Show(&screen->gameObject(), true);
        }
    }
};

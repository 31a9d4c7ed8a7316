#include "levels/redlight/GuideRedLight.h"

#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"

// A tap anywhere, or Enter, as on every start screen.
void GuideRedLight::Update() {
    if (!engine::Input::GetMouseButtonDown(0) &&
        !engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        return;
    }
    if (LevelManager_RedLight_Run* race = LevelManager_RedLight_Run::Instance()) {
        race->LevelStart();
    }
    gameObject().SetActive(false);
}

/*
 * Shows and hides one line of text by switching the text's game object; ShowMassage works only in
 * the Start state.
 */
#include "levels/ringbell/MassageBox.h"

#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

void MassageBox::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("massageText", massageText);
}

void MassageBox::ShowMassage(const std::string& massage) {
    GameManager* gm = GameManager::GM.get();
    engine::Text* line = massageText.get();
    if (gm == nullptr || gm->gameState != GameManager::GameState::Start || line == nullptr) {
        return;
    }
    line->gameObject().SetActive(true);
    line->text = massage;
}

// No state check here: PlayerDetected calls this after it has stored LevelFailed, and the line
// must still go.
void MassageBox::DisableMassage() {
    if (engine::Text* line = massageText.get()) {
        line->gameObject().SetActive(false);
    }
}

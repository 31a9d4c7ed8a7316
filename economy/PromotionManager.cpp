#include "economy/PromotionManager.h"

#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

void PromotionReff::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("turn", turn);
    v.Field("popUp", popUp);
}

void PromotionManager::Operations(engine::OperationTable& table) {
    table.Add("CheckPopUp", &PromotionManager::CheckPopUp);
}

void PromotionManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("promotionReff", promotionReff);
    v.Field("turnNumber", turnNumber);
}

void PromotionManager::Start() {
    turnNumber = Prefs::Read(PrefKeys::PromotionTurn) + 1;
    Prefs::Write(PrefKeys::PromotionTurn, turnNumber);
    engine::Log::Info("turnNumber " + std::to_string(turnNumber));
    CheckPopUp();
}

// Turns out of rising order can pass the last entry without meeting it: the turn then grows on
// and no popup shows again, as the designer's list says.
void PromotionManager::CheckPopUp() {
    for (std::size_t i = 0; i < promotionReff.size(); ++i) {
        const PromotionReff& entry = promotionReff[i];
        if (entry.turn != turnNumber) {
            continue;
        }
        if (engine::GameObject* popup = entry.popUp.get()) {
            popup->SetActive(true);
        }
        if (i + 1 == promotionReff.size()) {
            Prefs::Write(PrefKeys::PromotionTurn, -1);
        }
        return;
    }
}

/*
 * Offers one named operation that switches the candy level to Play, and does nothing when there is
 * no manager.
 */
#include "levels/candy/CandyGuide.h"

#include "levels/candy/GameManager.h"
#include "levels/common/GameState.h"

void CandyGuide::Operations(engine::OperationTable& table) {
    table.Add("TaptoStart", &CandyGuide::TaptoStart);
}

void CandyGuide::TaptoStart() {
    if (Candy_::GameManager* level = Candy_::GameManager::Instance()) {
        level->SwitchGameState(GameState::Play, 0.0F);
    }
}

/*
 * Opens the store page of the promoted game through ZORV_Ads, and passes a link that was already
 * generated straight to OpenURL.
 */
#include "promo/NewGame.h"

#include "ads/AdsManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/log/Log.h"
#include "promo/ZORV_Ads.h"

void NewGame::Operations(engine::OperationTable& table) {
    table.Add("NewGameButton_", &NewGame::NewGameButton_);
}

void NewGame::NewGameButton_() {
    engine::Log::Info("NEwGame");
    // Without an ads manager the tap ends here.
    if (AdsManager::FindInstance() == nullptr) {
        return;
    }
    if (ZORV_Ads* ads = ZORV_Ads::FindInstance()) {
        ads->ShowNewGameAd();
    }
}

void NewGame::onOpenStoreLinkGenerated(std::string link) {
    engine::Application::OpenURL(link);
}

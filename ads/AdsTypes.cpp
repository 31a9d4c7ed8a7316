/*
 * Registers the ad facade, the consent popup and the network client as game types.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/ConscentPopup.h"
#include "ads/GoogleAdMobController.h"
#include "gamekit/ExecutionOrder.h"

void RegisterAdsTypes() {
    RegisterGameType<AdsManager>();
    RegisterGameType<ConscentPopup>();
    RegisterGameType<GoogleAdMobController>();
}

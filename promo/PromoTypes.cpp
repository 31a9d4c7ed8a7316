/*
 * Passes the promo types one by one to RegisterGameType, from the settings data to the components
 * that put it to use; a new promo type needs a line of its own here.
 */
#include "promo/PromoTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "promo/NewGame.h"
#include "promo/RateManager.h"
#include "promo/RatePopUp.h"
#include "promo/SetNativeAd.h"
#include "promo/SocialMedia.h"
#include "promo/ZORV_Ads.h"
#include "promo/ZORV_Settings.h"
#include "promo/ZORV_Settings_Data.h"

void RegisterPromoTypes() {
    RegisterGameType<ZORV_Kit::ZORV_Settings_Data>();
    RegisterGameType<ZORV_Kit::ZORV_Settings>();
    RegisterGameType<ZORV_Ads>();
    RegisterGameType<BrimoSDKSlim::SetNativeAd>();
    RegisterGameType<NewGame>();
    RegisterGameType<RateManager>();
    RegisterGameType<RatePopUp>();
    RegisterGameType<SocialMedia>();
}

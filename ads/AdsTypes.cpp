#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/ConscentPopup.h"
#include "shell/ExecutionOrder.h"

void RegisterAdsTypes() {
    RegisterGameType<AdsManager>();
    RegisterGameType<ConscentPopup>();
}

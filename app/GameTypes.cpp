/*
 * Gathers the registration calls of the engine and the game's modules into one, engine types first
 * and the four levels' types last. GameSession::Start runs it before it builds the engine and
 * loads the first scene.
 */
#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "economy/EconomyTypes.h"
#include "levels/candy/CandyTypes.h"
#include "levels/common/LevelKitTypes.h"
#include "levels/glassbridge/GlassBridgeTypes.h"
#include "levels/redlight/RedLightTypes.h"
#include "levels/ringbell/RingBellTypes.h"
#include "platform/engine/EngineParts.h"
#include "promo/PromoTypes.h"
#include "shell/ShellTypes.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterShellTypes();
    RegisterAdsTypes();
    RegisterAnalyticsTypes();
    RegisterEconomyTypes();
    RegisterPromoTypes();
    RegisterLevelKitTypes();
    RegisterRingBellTypes();
    RegisterRedLightTypes();
    RegisterGlassBridgeTypes();
    RegisterCandyTypes();
}

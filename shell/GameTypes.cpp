/*
 * Registers the engine's types first, then those of the shell, ads and ring-bell levels.
 */
#include "shell/GameTypes.h"

#include "ads/AdsTypes.h"
#include "levels/ringbell/RingBellTypes.h"
#include "platform/engine/EngineParts.h"
#include "shell/ShellTypes.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterShellTypes();
    RegisterAdsTypes();
    RegisterRingBellTypes();
}

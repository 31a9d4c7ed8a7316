#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "platform/engine/EngineParts.h"
#include "shell/ShellTypes.h"

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterShellTypes();
    RegisterAdsTypes();
}

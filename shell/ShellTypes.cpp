#include "shell/ShellTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "shell/PlayerPref.h"

void RegisterShellTypes() {
    engine::RegisterType<PlayerPref>();
}

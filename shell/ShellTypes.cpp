#include "shell/ShellTypes.h"

#include "shell/ExecutionOrder.h"
#include "shell/PlayerPref.h"

void RegisterShellTypes() {
    RegisterGameType<PlayerPref>();
}

#include "shell/ShellTypes.h"

#include "shell/ExecutionOrder.h"
#include "shell/PlayerPref.h"
#include "shell/flow/FlowTypes.h"

void RegisterShellTypes() {
    RegisterGameType<PlayerPref>();
    RegisterFlowTypes();
}

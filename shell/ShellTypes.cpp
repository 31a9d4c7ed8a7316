/*
 * Registers the shell's two top-level components and leaves flow, screens and settings to their
 * own functions, which hold those lists.
 */
#include "shell/ShellTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "shell/OnShownEvent.h"
#include "shell/PlayerPref.h"
#include "shell/flow/FlowTypes.h"
#include "shell/screens/ScreensTypes.h"
#include "shell/settings/SettingsTypes.h"

void RegisterShellTypes() {
    RegisterGameType<OnShownEvent>();
    RegisterGameType<PlayerPref>();
    RegisterFlowTypes();
    RegisterScreensTypes();
    RegisterSettingsTypes();
}

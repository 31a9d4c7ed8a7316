/*
 * Registers the components of the scene flow; one left out of this list is not made known here to
 * scene files.
 */
#include "shell/flow/FlowTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "shell/flow/LevelNumberLabel.h"
#include "shell/flow/LoadingScreen.h"
#include "shell/flow/MainMenu.h"
#include "shell/flow/Managers.h"
#include "shell/flow/Splash.h"

void RegisterFlowTypes() {
    RegisterGameType<LevelNumberLabel>();
    RegisterGameType<LoadingScreen>();
    RegisterGameType<MainMenu>();
    RegisterGameType<Managers>();
    RegisterGameType<Splash>();
}

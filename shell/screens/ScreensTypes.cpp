/*
 * Registers the screen components as game types in one call, which has to come before loading a
 * scene that contains them.
 */
#include "shell/screens/ScreensTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "shell/screens/FadeSystem.h"
#include "shell/screens/GameStartScreen.h"
#include "shell/screens/LevelCompleted.h"
#include "shell/screens/LevelFailed.h"
#include "shell/screens/PauseOnFocusLoss.h"
#include "shell/screens/PausePopUp.h"
#include "shell/screens/PopupAnimation.h"
#include "shell/screens/SafeAreaDetection.h"
#include "shell/screens/SafeAreaPanel.h"

// A new screen component needs its own line here, along with its include, before scene files can
// use it.
void RegisterScreensTypes() {
    RegisterGameType<FadeSystem>();
    RegisterGameType<GameStartScreen>();
    RegisterGameType<LevelCompleted>();
    RegisterGameType<LevelFailed>();
    RegisterGameType<PauseOnFocusLoss>();
    RegisterGameType<PausePopUp>();
    RegisterGameType<PopupAnimation>();
    RegisterGameType<SafeAreaDetection>();
    RegisterGameType<SafeAreaPanel>();
}

/*
 * Waits out kSplashSeconds in a routine, so frames keep running meanwhile, then loads the main
 * menu through LoadingOverlay.
 */
#include "shell/flow/Splash.h"

#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"

namespace {

constexpr double kSplashSeconds = 2.0;

}  // namespace

void Splash::Start() {
    StartRoutine(ShowThenMenu());
}

engine::Routine Splash::ShowThenMenu() {
    co_await engine::WaitForSeconds(kSplashSeconds);
    LoadingOverlay::LoadScene(build_scenes::kMainMenu);
}

/*
 * Registers the settings and sound components with one RegisterGameType call per class, so a new
 * component needs its own line here.
 */
#include "shell/settings/SettingsTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "shell/settings/AudioClips.h"
#include "shell/settings/AudioManager.h"
#include "shell/settings/ClickSound.h"
#include "shell/settings/Setting.h"
#include "shell/settings/SoundManager.h"

void RegisterSettingsTypes() {
    RegisterGameType<AudioClips>();
    RegisterGameType<AudioManager>();
    RegisterGameType<ClickSound>();
    RegisterGameType<Setting>();
    RegisterGameType<SoundManager>();
}

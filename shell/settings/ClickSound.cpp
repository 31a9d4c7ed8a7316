/*
 * Listens to the Button on its own object while enabled. Each click looks soundName up in
 * AudioClips and hands the clip to SoundManager, so a changed name counts from the next click.
 */
#include "shell/settings/ClickSound.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Button.h"
#include "shell/settings/AudioClips.h"
#include "shell/settings/SoundManager.h"

void ClickSound::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("soundName", soundName);
}

void ClickSound::OnEnable() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("ClickSound on " + gameObject().name() + ": no Button to listen to");
        return;
    }
    listener_ = button->onClick.AddListener([this] { Play(); });
}

void ClickSound::OnDisable() {
    // listener_ is still 0 if OnEnable found no button, and then there is nothing to remove.
    if (auto* button = GetComponent<engine::Button>(); button != nullptr && listener_ != 0) {
        button->onClick.RemoveListener(listener_);
    }
    listener_ = 0;
}

// Only managers the scene has: a click must not bring up a manager of its own.
void ClickSound::Play() const {
    SoundManager* sounds = SoundManager::FindInstance();
    const AudioClips* clips = AudioClips::FindInstance();
    // If either manager is missing, the click stays silent and nothing is logged.
    if (sounds != nullptr && clips != nullptr) {
        sounds->PlayClip(clips->GetClip(soundName));
    }
}

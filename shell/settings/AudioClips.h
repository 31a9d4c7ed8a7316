#pragma once

// The game's sounds by name.

#include <string>
#include <string_view>
#include <vector>

#include "gamekit/Singleton.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"

struct Sounds {
    std::string name;
    engine::Ref<engine::AudioClip> audioClip;

    void Fields(engine::FieldVisitor& v);
};

class AudioClips : public Singleton<AudioClips> {
public:
    std::vector<Sounds> sounds;

    void Fields(engine::FieldVisitor& v) override;

    // The clip of the first entry named exactly `name` (letter case counts); null when none is.
    engine::Ref<engine::AudioClip> GetClip(std::string_view name) const;
};

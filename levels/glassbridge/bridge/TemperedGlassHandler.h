#pragma once

// The level's bridge bookkeeping: which row the player jumps to next, how hard panels shatter,
// the hint's tint and the shatter sound.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine
class GlassBrdgeHandler;
class GlassRow;
class MoveAiOnGlass;

class TemperedGlassHandler : public engine::Behaviour {
public:
    engine::Ref<GlassBrdgeHandler> brdgeHandler;
    engine::Ref<MoveAiOnGlass> player;
    // The next row to jump to: the number of rows already reached.
    int targetCount = 0;
    // Multiplies every panel's blast power.
    float forceGlassBreak = 1.0F;
    engine::Ref<engine::Material> greenMaterial;
    bool allTargetsCompleted = false;
    // Keeps the hint's tint on, for trying levels out.
    bool isTesting = false;
    engine::Ref<engine::AudioClip> glassBreak;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    // The row at targetCount, or the landing row once every row has been reached (which also
    // sets allTargetsCompleted). Null, with a log line, when the bridge is missing.
    GlassRow* GetCurrentRow();
    // Authoring: finds the bridge and the player among this object's descendants.
    void Getrefferences();
};

/*
 * Fills the label once at start with the prefix and the stored level, so a stored 3 reads "Level
 * 3". Reading the level can also write the save, since StoredLevel replaces an invalid number.
 */
#include "shell/flow/LevelNumberLabel.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"
#include "shell/flow/BuildScenes.h"

void LevelNumberLabel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("label", label);
    v.Field("prefix", prefix);
}

void LevelNumberLabel::Start() {
    engine::Text* text = label.get();
    // Without a label the method ends before the stored level is read or repaired.
    if (text == nullptr) {
        engine::Log::Error("LevelNumberLabel on " + gameObject().name() + " has no label");
        return;
    }
    // The same level Ready loads, a damaged save already mended.
    text->text = prefix + std::to_string(build_scenes::StoredLevel(engine()));
}

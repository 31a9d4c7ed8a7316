/*
 * Writes a prefix and another text's current words into a label each time the object is enabled.
 * The result is a snapshot: if the source changes while the screen is up, the label keeps the old
 * words until the next enabling.
 */
#include "levels/common/EndScreenStat.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

void EndScreenStat::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("source", source);
    v.Field("label", label);
    v.Field("prefix", prefix);
}

void EndScreenStat::OnEnable() {
    engine::Text* line = label.get();
    const engine::Text* from = source.get();
    if (line == nullptr || from == nullptr) {
        engine::Log::Warning(transform().HierarchyPath() +
                             ": EndScreenStat needs a source and a label; the line stays as it is");
        return;
    }
    line->text = prefix + from->text;
}

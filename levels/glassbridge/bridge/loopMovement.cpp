/*
 * Update advances the phase time_ by scaled frame time and then writes the light's range from it.
 * Without a light the phase still advances, and only Start reports the lack.
 */
#include "levels/glassbridge/bridge/loopMovement.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Light.h"

using engine::Mathf;

void loopMovement::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("startValue", startValue);
    v.Field("endvalue", endvalue);
    v.Field("speed", speed);
    v.Field("light_", light_);
    v.Field("time_", time_);
}

void loopMovement::Start() {
    if (!light_) {
        engine::Log::Error(transform().HierarchyPath() + ": loopMovement has no light_ to pulse");
    }
}

void loopMovement::Update() {
    time_ += time().deltaTime() * speed;
    if (engine::Light* light = light_.get()) {
        // The absolute sine stays within 0 to 1, so the range never leaves the span: with 2 and 6,
        // a sine of -0.5 gives 4.
        light->range = startValue + (endvalue - startValue) * Mathf::Abs(Mathf::Sin(time_));
    }
}

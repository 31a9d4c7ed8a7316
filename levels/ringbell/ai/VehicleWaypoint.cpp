/*
 * Hands the waypoint's settings to the field visitor by name, after the base class's own, so that
 * scene files can fill them.
 */
#include "levels/ringbell/ai/VehicleWaypoint.h"

#include "platform/engine/core/FieldVisitor.h"

void VehicleWaypoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("animType", animType);
    v.Field("afterWaitAnimType", afterWaitAnimType);
    v.Field("nextPoint", nextPoint);
    v.Field("radius", radius);
    v.Field("speed", speed);
    v.Field("waitTime", waitTime);
    v.Field("radarState", radarState);
}

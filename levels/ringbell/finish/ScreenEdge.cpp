/*
 * Works out once, at Start, the world point under the middle of one screen edge and moves the
 * object there. A later change of screen size or camera is not followed, and without a main camera
 * the object goes to the origin.
 */
#include "levels/ringbell/finish/ScreenEdge.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewSystem.h"

void ScreenEdge::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("edge", edge);
}

void ScreenEdge::Start() {
    transform().SetPosition(SetPostion(edge));
}

engine::Vector3 ScreenEdge::SetPostion(Edge edgeVale) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("ScreenEdge on " + gameObject().name() + ": no main camera");
        return engine::Vector3::zero();
    }
    const engine::Screen& screen = engine().System<engine::ViewSystem>().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    engine::Vector3 point;
    switch (edgeVale) {
        // Points are in pixels with y growing downwards: on a screen of 1920 by 1080, Top is (960,
        // 0) and Bottom is (960, 1080).
        case Edge::Top:
            point = {width / 2.0F, 0.0F, 0.0F};
            break;
        case Edge::Bottom:
            point = {width / 2.0F, height, 0.0F};
            break;
        case Edge::Left:
            point = {0.0F, height / 2.0F, 0.0F};
            break;
        case Edge::Right:
            point = {width, height / 2.0F, 0.0F};
            break;
        // Reached when the scene data holds a number outside the enum.
        default:
            return engine::Vector3::zero();
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(point);
    // Drops the camera's depth so that the object lies in the plane z = 0.
    return {world.x, world.y, 0.0F};
}

/*
 * Moves the rig's transform each frame in two alternating phases: walking towards points[next_],
 * then standing there while standing_ counts down and the rig turns to the point's rotation. The
 * controller's canMove gates both, so a ring freezes the walk and the countdown where they are.
 * Arriving starts the stand and rearms the wave; the end of the stand moves on to the next point.
 */
#include "levels/ringbell/player/RigStroll.h"

#include "levels/ringbell/player/Controller.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"

void RigStroll::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("controller", controller);
    v.Field("points", points);
    v.Field("speed", speed);
    v.Field("turnSpeed", turnSpeed);
    v.Field("pause", pause);
    v.Field("waveTrigger", waveTrigger);
}

void RigStroll::Update() {
    const Controller* rig = controller.get();
    if (rig == nullptr || !rig->canMove || points.empty()) {
        return;
    }
    // Wraps round after the last point, and keeps the index in range if points has become shorter.
    next_ %= points.size();
    const engine::Transform* point = points[next_].get();
    if (point == nullptr) {
        ++next_;
        return;
    }
    engine::Transform& self = transform();
    const float step = time().deltaTime();
    if (standing_ > 0.0F) {
        standing_ -= step;
        self.SetRotation(engine::Quaternion::RotateTowards(self.rotation(), point->rotation(),
                                                           turnSpeed * step));
        // A wave while still turning would greet whoever stands to the side.
        if (!waved_ && engine::Quaternion::Angle(self.rotation(), point->rotation()) < 1.0F) {
            waved_ = true;
            Wave(*rig);
        }
        if (standing_ <= 0.0F) {
            ++next_;
        }
        return;
    }
    const engine::Vector3 here = self.position();
    // The goal takes the rig's own height, so walking and turning stay level whatever the point's
    // y.
    const engine::Vector3 goal{point->position().x, here.y, point->position().z};
    const engine::Vector3 heading = goal - here;
    // Exactly on the goal the heading is zero and gives no direction to look in.
    if (heading.sqrMagnitude() > 0.0F) {
        self.SetRotation(engine::Quaternion::RotateTowards(
            self.rotation(), engine::Quaternion::LookRotation(heading), turnSpeed * step));
    }
    self.SetPosition(engine::Vector3::MoveTowards(here, goal, speed * step));
    // This is a squared distance, so 1e-6 means within 0.001 metres of the goal.
    if ((self.position() - goal).sqrMagnitude() < 1e-6F) {
        standing_ = pause;
        waved_ = false;
    }
}

void RigStroll::Wave(const Controller& rig) {
    engine::Animator* figure = rig.animator.get();
    if (figure != nullptr && !waveTrigger.empty() &&
        rig.playerState == Controller::PlayerState::Idle) {
        figure->SetTrigger(waveTrigger);
    }
}

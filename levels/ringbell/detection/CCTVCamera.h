#pragma once

// A security camera: sees whoever stands in its trigger volume, tints its projected cone towards
// red while it does, reports the player once when it has seen enough, and sweeps while idle.

#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

namespace engine {
class Material;
class Projector;
}  // namespace engine

class CCTVCamera : public engine::Behaviour {
public:
    bool CanSeePlayer = false;
    float playerVisibleTimer = 0.0F;
    engine::Color projectorLightOrignalColor = engine::Color::white();
    float time_ = 0.0F;
    float radarRotationSpeed = 1.0F;
    float radarRotationAngle = 45.0F;
    float timeToSpotPlayer = 1.0F;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::Projector> projector;
    engine::Ref<engine::Material> projectorMaterial;

    CCTVCamera();
    ~CCTVCamera() override;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void TriggetEnter();
    void TriggerExit();

private:
    void Sweep();

    // Each camera tints a copy of the projector's material, not the one all cameras share.
    std::unique_ptr<engine::Material> tint_;
    bool reported_ = false;
};

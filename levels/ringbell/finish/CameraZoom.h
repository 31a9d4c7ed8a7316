#pragma once

// The zoom toggle of the follow camera: the height of its follow offset eases between the
// zoomed-out and zoomed-in values, one full change a second. The chosen direction is stored,
// so the next level starts at the other end and moves to the chosen one.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class FramingTransposer;
class Image;
}  // namespace engine

class CameraZoom : public engine::Behaviour {
public:
    engine::Ref<engine::Image> plusImage;
    engine::Ref<engine::Image> minusImage;
    float zoomInValue = 12.0F;
    float zoomOutValue = 20.0F;
    engine::Ref<engine::FramingTransposer> transposer;
    float interpolateValue = 0.0F;
    float zoomDirection = 1.0F;
    bool isInit = false;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void CameraZoomButton();

private:
    engine::Routine FindCamera();
    void ShowFaces();
};

/*
 * Eases the height of the follow camera's offset between two values and turns round when the
 * button is pressed. Start launches a routine that waits for the camera manager, and Update stays
 * idle until that routine sets isInit. After that zoomDirection drives interpolateValue, and the
 * movement ends once the value has left the range 0 to 1.
 */
#include "levels/ringbell/finish/CameraZoom.h"

#include "gamekit/Prefs.h"
#include "levels/common/CameraManager.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"

void CameraZoom::Operations(engine::OperationTable& table) {
    table.Add("CameraZoomButton", &CameraZoom::CameraZoomButton);
}

void CameraZoom::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("plusImage", plusImage);
    v.Field("minusImage", minusImage);
    v.Field("zoomInValue", zoomInValue);
    v.Field("zoomOutValue", zoomOutValue);
}

void CameraZoom::Start() {
    StartRoutine(FindCamera());
}

engine::Routine CameraZoom::FindCamera() {
    // The camera manager may not exist yet at Start, so the routine looks again every frame.
    while (GameManager::GM == nullptr || GameManager::GM->cameraManager == nullptr) {
        co_await engine::NextFrame{};
    }
    const engine::VirtualCamera* follow = GameManager::GM->cameraManager->normelCam.get();
    transposer = follow != nullptr ? follow->transposer() : nullptr;
    // A missing transposer is only logged: isInit is still set, and the button keeps its faces and
    // stored choice.
    if (transposer == nullptr) {
        engine::Log::Error("CameraZoom on " + gameObject().name() +
                           ": the camera manager's normelCam has no FramingTransposer to zoom");
    }
    zoomDirection = Prefs::Read(PrefKeys::CameraZoom);
    // With -1 stored the value starts at 1, the zoomed-in end, and falls from there.
    if (zoomDirection == -1.0F) {
        interpolateValue = 1.0F;
    }
    ShowFaces();
    isInit = true;
}

void CameraZoom::Update() {
    // The test comes before the step, so the last step may overshoot: from 0.99 a frame of 0.02 s
    // gives 1.01, and the next call stops here.
    if (!isInit || interpolateValue < 0.0F || interpolateValue > 1.0F) {
        return;
    }
    interpolateValue += time().deltaTime() * zoomDirection;
    if (engine::FramingTransposer* body = transposer.get()) {
        body->followOffset.y = engine::Mathf::Lerp(zoomOutValue, zoomInValue, interpolateValue);
    }
}

void CameraZoom::CameraZoomButton() {
    zoomDirection = -zoomDirection;
    Prefs::Write(PrefKeys::CameraZoom, zoomDirection);
    ShowFaces();
    // Update rests with the value just outside the range, say at 1.01; without the clamp it would
    // stay idle and the new direction would move nothing.
    interpolateValue = engine::Mathf::Clamp01(interpolateValue);
}

void CameraZoom::ShowFaces() {
    if (engine::Image* minus = minusImage.get()) {
        minus->gameObject().SetActive(zoomDirection >= 0.0F);
    }
    if (engine::Image* plus = plusImage.get()) {
        plus->gameObject().SetActive(zoomDirection < 0.0F);
    }
}

/*
 * Checks that Utils turns screen and world points into positions on an overlay canvas. The fixture
 * builds a small scene holding a tagged main camera and a canvas, and the tests compare the
 * helper's answers with the canvas's own transform and the camera's projection. A world point
 * takes the longer path: through the camera to the screen, then from the screen to the canvas.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewTypes.h"
#include "sdk/Utils.h"
#include "tests/platform/engine/ui/SceneData.h"

namespace {

using BrimoSDKSlim::Utils;
using engine::Vector2;
using engine::Vector3;
using scene_data::Near;

constexpr const char* kScene = R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}]}])";

class UiSpace : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its components by type, so the types are registered before Build
        // reads it.
        engine::RegisterUiTypes();
        engine::RegisterViewTypes();
        scene_data::Build(engine, kScene);
    }

    engine::Canvas& canvas() const { return scene_data::Get<engine::Canvas>(engine, "Canvas"); }

    engine::Engine engine;
};

TEST_F(UiSpace, AScreenPointLandsOnTheCanvasWhereItShows) {
    const Vector3 onCanvas = Utils::ScreenToUISpace(canvas(), {100, 200});
    EXPECT_TRUE(Near(onCanvas.ToVector2(), {100, 200}, 1e-3F))
        << "an overlay canvas's world positions are screen pixels";
    const Vector3 local = canvas().transform().InverseTransformPoint(onCanvas);
    // The canvas's local origin is at screen (360, 640), so this point is 260 pixels left of it
    // and 440 below; dividing by scaleFactor turns pixels into canvas units.
    EXPECT_TRUE(
        Near(local, {(100 - 360) / canvas().scaleFactor(), (200 - 640) / canvas().scaleFactor(), 0},
             1e-3F));
}

TEST_F(UiSpace, AWorldPointGoesThroughTheMainCameraFirst) {
    const Vector3 world{2, 0, 0};
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    const Vector3 onCanvas = Utils::WorldToUISpace(canvas(), world);
    EXPECT_TRUE(Near(onCanvas.ToVector2(), {screen.x, screen.y}, 1e-3F));
    EXPECT_GT(onCanvas.x, 360.0F) << "right of the centre, as the point is right of the view";
}

}  // namespace

/*
 * Checks the mapping between world space, the screen and the local space of a RectTransform, for a
 * canvas and for a panel standing in the 3D scene. The fixture builds a camera, a canvas and a
 * panel from JSON; the tests project a world point to the screen and hand that result to the
 * rectangle functions. The camera argument picks the reading: null for the canvas, the scene
 * camera for the panel.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Camera;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using scene_data::Near;

namespace {

// A camera above and behind the origin looking down at it, a canvas, and a 4x2 panel standing
// at the origin in the 3D scene.
constexpr const char* kScene = R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}]},
    {"name": "Sign", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [4, 2]}}]}])";

class ScreenAndWorld : public ::testing::Test {
protected:
    // The types are registered before Build because the scene data names its components by type
    // string.
    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterViewTypes();
        scene_data::Build(engine, kScene);
    }

    engine::Engine engine;
};

TEST_F(ScreenAndWorld, AWorldPointFindsItsPlaceOnTheCanvas) {
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(Camera::main(), {2, 0, 0});
    EXPECT_GT(screen.x, 360.0F);
    EXPECT_TRUE(Near(screen.y, 640.0F, 1e-2F)) << "the origin is straight ahead";

    auto& canvas = scene_data::Get<RectTransform>(engine, "Canvas");
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, screen, nullptr, local));
    const float scale = scene_data::Get<engine::Canvas>(engine, "Canvas").scaleFactor();
    // Local coordinates count from the canvas centre, hence the 360, half of a 720-pixel width;
    // dividing by the scale factor turns pixels into canvas units.
    EXPECT_TRUE(Near(local, {(screen.x - 360) / scale, 0}, 1e-2F));

    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(nullptr, {5, 6, 7}), {5, 6}, 0))
        << "without a camera, world positions are screen positions";
}

TEST_F(ScreenAndWorld, AScreenPointFindsItsPlaceOnAPanelSeenThroughACamera) {
    const Camera& camera = *Camera::main();
    auto& sign = scene_data::Get<RectTransform>(engine, "Sign");
    // The 4x2 sign spans x -2..2 and y -1..1 around its origin, so this point is inside and its
    // local coordinates equal its world x and y; x = 3 further down is outside.
    const Vector2 onSign = camera.WorldToScreenPoint({1, 0.5F, 0}).ToVector2();
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(sign, onSign, &camera, local));
    EXPECT_TRUE(Near(local, {1, 0.5F}, 1e-3F));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(sign, onSign, &camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
        sign, camera.WorldToScreenPoint({3, 0, 0}).ToVector2(), &camera));
}

}  // namespace

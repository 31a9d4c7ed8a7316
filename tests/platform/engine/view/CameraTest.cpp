/*
 * Checks how a camera maps between world, viewport and screen, how the main camera is chosen, and
 * what happens to unusable lens settings. The projection tests run for a portrait and a landscape
 * screen; they place one camera in an oblique pose and compare its mappings with plain geometry,
 * with their own inverses and with its matrices. The remaining tests build their own engine and
 * scene and use the default screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewSystem.h"
#include "platform/engine/view/ViewTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Camera;
using engine::Engine;
using engine::Mathf;
using engine::Vector3;
using engine::Vector4;
using scene_data::Near;

namespace {

// One screen size to test; the name becomes part of the test name, so it may hold only characters
// gtest accepts there and must be unique in the suite.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

class CameraProjection : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        engine::RegisterViewTypes();
        // The resolution is set before a camera exists, so the aspect ratio is right from the
        // first projection.
        engine.System<engine::ViewSystem>().screen().SetResolution(GetParam().width,
                                                                   GetParam().height);
    }

    // Adds a new "Eye" object to the engine on every call, and the returned reference stays owned
    // by that engine. The tests rely on the lens numbers here: a vertical field of view of 50
    // degrees, a near plane at 0.5 and an orthographic half height of 4.
    Camera& MakeCamera(bool orthographic) {
        const std::string objects = R"([{"name": "Eye", "position": [2, 5, -10],
            "rotation": [20, 30, 0], "components": [{"type": "Camera", "fields": {
                "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 200,
                "orthographic": )" + std::string(orthographic ? "true" : "false") +
                                    R"(, "orthographicSize": 4}}]}])";
        return scene_data::Get<Camera>(*scene_data::Build(engine, objects).front());
    }

    float width() const { return static_cast<float>(GetParam().width); }
    float height() const { return static_cast<float>(GetParam().height); }

    Engine engine;
};

TEST_P(CameraProjection, ScreenPointsAndRaysLeadBackToTheWorldPoint) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(orthographic);
        const Vector3 eye = camera.transform().position();
        const Vector3 forward = camera.transform().forward();
        for (Vector3 point : {Vector3{0, 0, 0}, Vector3{3, 4, 5}, Vector3{-6, 1, 30}}) {
            const Vector3 screen = camera.WorldToScreenPoint(point);
            // The depth is measured along the forward axis, not as the straight-line distance to
            // the eye; ScreenToWorldPoint needs exactly this z to find the point again.
            EXPECT_NEAR(screen.z, Vector3::Dot(point - eye, forward), 1e-3F)
                << "z is the distance along the view";
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), point, 1e-3F));

            const engine::Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(Vector3::Dot(ray.origin() - eye, forward), 0.5F, 1e-4F)
                << "the ray starts on the near plane";
            // Projecting the point onto the ray gives the nearest spot on it, which equals the
            // point only when the ray really runs through it.
            const Vector3 along = ray.GetPoint(Vector3::Dot(point - ray.origin(), ray.direction()));
            EXPECT_TRUE(Near(along, point, 1e-3F)) << "the ray passes through the point";
        }
        // The next pass adds another camera to the same engine, so this one is switched off first.
        camera.gameObject().SetActive(false);
    }
}

TEST_P(CameraProjection, TheViewVolumeEdgesLandOnTheScreenEdges) {
    Camera& camera = MakeCamera(false);
    const engine::Transform& pose = camera.transform();
    const float distance = 12.0F;
    // Half of the 50-degree vertical field of view is 25 degrees, so at distance 12 the view
    // reaches about 5.6 units up. The width follows from the aspect ratio: about 3.1 units to the
    // side in portrait and 9.9 in landscape.
    const float halfHeight = distance * std::tan(25.0F * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * width() / height();
    const Vector3 centre = pose.position() + pose.forward() * distance;

    EXPECT_TRUE(Near(camera.WorldToScreenPoint(centre),
                     Vector3{width() / 2, height() / 2, distance}, 1e-2F));
    // Screen y grows upwards, so the top edge is at height() and the left edge at x = 0; viewport
    // coordinates run from 0 to 1 instead.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(centre + pose.up() * halfHeight),
                     {width() / 2, height(), distance}, 1e-2F));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(centre - pose.right() * halfWidth),
                     {0, height() / 2, distance}, 1e-2F));
    EXPECT_TRUE(Near(camera.WorldToViewportPoint(centre + pose.right() * halfWidth),
                     {1, 0.5F, distance}, 1e-4F));
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint({0.5F, 1, distance}),
                     centre + pose.up() * halfHeight, 1e-3F));
}

TEST_P(CameraProjection, TheMatricesAgreeWithTheScreenMapping) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(orthographic);
        // The matrices apply from right to left: world to camera first, then projection.
        const engine::Matrix4x4 viewProjection =
            camera.projectionMatrix() * camera.worldToCameraMatrix();
        for (Vector3 point : {Vector3{3, 4, 5}, Vector3{-6, 1, 30}}) {
            const Vector4 clip = viewProjection * Vector4::FromVector3(point, 1.0F);
            // The division by w gives the perspective its foreshortening; in the orthographic case
            // w is 1. Normalized coordinates run from -1 to 1, so (x + 1) / 2 * width turns them
            // into pixels, with 0 landing in the middle.
            const Vector3 ndc = clip.ToVector3() / clip.w;
            const Vector3 screen = camera.WorldToScreenPoint(point);
            EXPECT_NEAR((ndc.x + 1) / 2 * width(), screen.x, 1e-2F);
            EXPECT_NEAR((ndc.y + 1) / 2 * height(), screen.y, 1e-2F);
            // Both points lie between the near plane at 0.5 and the far plane at 200, so their
            // depth must fall inside the clip range.
            EXPECT_GT(ndc.z, -1.0F);
            EXPECT_LT(ndc.z, 1.0F);
        }
        camera.gameObject().SetActive(false);
    }
}

TEST_P(CameraProjection, AnOrthographicViewIsTheSameAtEveryDistance) {
    Camera& camera = MakeCamera(true);
    const engine::Transform& pose = camera.transform();
    for (float distance : {1.0F, 50.0F}) {
        // Four units up is the orthographic half height, so the point sits on the top edge whether
        // it is 1 or 50 units away.
        const Vector3 top = pose.position() + pose.forward() * distance + pose.up() * 4.0F;
        EXPECT_TRUE(
            Near(camera.WorldToScreenPoint(top), Vector3{width() / 2, height(), distance}, 1e-2F));
    }
    // A pixel near the corner is chosen because a perspective ray there would lean away from
    // forward, while orthographic rays are all parallel to it.
    EXPECT_TRUE(Near(camera.ScreenPointToRay({10, 20, 0}).direction(), pose.forward(), 1e-5F));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraProjection,
                         ::testing::Values(ScreenShape{"Portrait", 720, 1280},
                                           ScreenShape{"Landscape", 1920, 1080}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    engine::RegisterViewTypes();
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    // The first three cameras each miss one condition: the tag, the enabled component or the
    // active object. The indices into roots below follow this list from 0.
    const auto roots = scene_data::Build(engine, R"([
        {"name": "Untagged", "components": [{"type": "Camera"}]},
        {"name": "Switched off", "tag": "MainCamera",
         "components": [{"type": "Camera", "enabled": false}]},
        {"name": "Hidden", "tag": "MainCamera", "active": false,
         "components": [{"type": "Camera"}]},
        {"name": "First", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Second", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "First");

    roots[3]->SetActive(false);
    EXPECT_EQ(Camera::main()->name(), "Second");
    // Hidden stands before Second in the scene data, so this tells the order of enabling from the
    // order in the scene.
    roots[2]->SetActive(true);
    EXPECT_EQ(Camera::main()->name(), "Second") << "enabled later, so behind Second";
    scene_data::Get<Camera>(*roots[4]).SetEnabled(false);
    EXPECT_EQ(Camera::main()->name(), "Hidden");
    // With First inactive, Second disabled and Hidden destroyed, no candidate is left once the
    // step has run.
    engine.Destroy(*roots[2]);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraSettings, BadLensSettingsAreReportedAndReplaced) {
    engine::RegisterViewTypes();
    Engine engine;
    // The capture starts before Build, since the settings are reported while the scene is built.
    engine::LogCapture log;
    const auto roots = scene_data::Build(engine, R"([{"name": "Eye", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 0, "nearClipPlane": 5,
                                      "farClipPlane": 1}}]}])");
    const Camera& camera = scene_data::Get<Camera>(*roots.front());
    EXPECT_TRUE(log.ContainsPart("fieldOfView"));
    EXPECT_TRUE(log.ContainsPart("clip planes"));
    // The eye sits at the origin looking along +z, so a point straight ahead must land in the
    // middle of the 720x1280 screen.
    const Vector3 screen = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(Near(screen, Vector3{360, 640, 10}, 1e-3F));
    // An off-centre point makes the stronger check: a field of view of 0 has no extent to spread
    // it over, so the round trip needs the replaced lens values.
    EXPECT_TRUE(
        Near(camera.ScreenToWorldPoint(camera.WorldToScreenPoint({1, 2, 10})), {1, 2, 10}, 1e-3F));
}

}  // namespace

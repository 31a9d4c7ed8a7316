// The engine's left-handed camera meets GL's clip space and winding rule.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>

#include "app/desktop/render/GlConventions.h"
#include "app/desktop/render/ViewMatrices.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewSystem.h"
#include "platform/engine/view/ViewTypes.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

// Where the camera stands and how it is turned; the name becomes part of the test's name.
struct Pose {
    const char* name;
    Vector3 position;
    Vector3 eulerDegrees;
};

// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Pose& pose, std::ostream* out) {
    *out << pose.name;
}

// Places one camera in an empty engine for each pose and keeps the matrices taken from it. The
// tests work from those matrices alone, so they hold for whichever way the camera is turned.
class GlView : public ::testing::TestWithParam<Pose> {
protected:
    void SetUp() override {
        engine::RegisterViewTypes();
        scene.System<engine::ViewSystem>().screen().SetResolution(720, 1280);
        auto& object = scene.CreateGameObject("Eye");
        object.transform().SetPosition(GetParam().position);
        object.transform().SetEulerAngles(GetParam().eulerDegrees);
        camera = &object.AddComponent<engine::Camera>();
        camera->nearClipPlane = 0.5F;
        camera->farClipPlane = 100.0F;
        // Taken last, after the resolution, the pose and the clip planes are set. It is a member
        // filled once, so later changes to the camera would not show in it.
        view = desktop::ViewMatricesOf(*camera);
    }

    Vector3 Ndc(Vector3 world) const {
        // Dividing by w turns clip space into GL's normalised cube, where visible points lie
        // between -1 and 1 on each axis.
        const Vector4 clip = view.viewProjection * Vector4{world.x, world.y, world.z, 1.0F};
        return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
    }

    // Where a point straight ahead of the camera, moved along its own axes, lands.
    Vector3 Ahead(float distance, float right = 0.0F, float up = 0.0F) const {
        return view.eye + view.forward * distance + view.right * right + view.up * up;
    }

    engine::Engine scene;
    engine::Camera* camera = nullptr;
    desktop::ViewMatrices view;
};

TEST_P(GlView, CameraAxesLandOnGlScreenAxesAndDepthRange) {
    const Vector3 centre = Ndc(Ahead(10.0F));
    EXPECT_NEAR(centre.x, 0.0F, 1e-4F);
    EXPECT_NEAR(centre.y, 0.0F, 1e-4F);
    EXPECT_GT(Ndc(Ahead(10.0F, 1.0F)).x, 0.0F) << "the camera's right is GL's +x";
    EXPECT_GT(Ndc(Ahead(10.0F, 0.0F, 1.0F)).y, 0.0F) << "the camera's up is GL's +y";
    // 0.5 and 100 are the clip planes set in SetUp; GL's depth range puts them at -1 and 1.
    EXPECT_NEAR(Ndc(Ahead(0.5F)).z, -1.0F, 1e-4F) << "near plane";
    EXPECT_NEAR(Ndc(Ahead(100.0F)).z, 1.0F, 1e-3F) << "far plane";
    EXPECT_LT(Ndc(Ahead(5.0F)).z, Ndc(Ahead(50.0F)).z) << "farther is deeper";
    // Moving 3 right and 2 down leaves the depth at 7: it is measured along the view direction,
    // not as the distance to the eye.
    EXPECT_NEAR(view.DepthOf(Ahead(7.0F, 3.0F, -2.0F)), 7.0F, 1e-4F);
}

// GL keeps the triangles whose window-space winding matches glFrontFace: every face of a cube
// turned towards the camera must be kept and every face turned away dropped, mirrored or not.
TEST_P(GlView, FacesTowardsTheCameraKeepTheFrontWinding) {
    const std::unique_ptr<engine::Mesh> cube = engine::Meshes::Create(engine::PrimitiveType::Cube);
    // A negative scale on one axis mirrors the cube and reverses the winding of its triangles, so
    // FrontFaceFor must answer differently for the two.
    for (const Vector3 scale : {Vector3{1.0F, 2.0F, 1.0F}, Vector3{-1.0F, 2.0F, 1.0F}}) {
        SCOPED_TRACE(scale.x < 0.0F ? "mirrored" : "plain");
        const Matrix4x4 model = Matrix4x4::TRS(Ahead(6.0F, 0.5F, -0.3F),
                                               Quaternion::Euler({10.0F, 35.0F, 0.0F}), scale);
        const bool frontIsClockwise = desktop::FrontFaceFor(model) == GL_CW;
        int facing = 0;
        for (std::size_t first = 0; first + 2 < cube->triangles.size(); first += 3) {
            Vector3 corners[3];
            Vector3 world[3];
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const auto index = static_cast<std::size_t>(cube->triangles[first + corner]);
                world[corner] = model.MultiplyPoint3x4(cube->vertices[index]);
                corners[corner] = Ndc(world[corner]);
            }
            // The scale is uneven, so normals need the inverse transpose to stay at right angles
            // to their faces. Its length does not matter, as only a sign is read.
            const Vector3 normal = model.inverse().transpose().MultiplyVector(
                cube->normals[static_cast<std::size_t>(cube->triangles[first])]);
            // A corner of the triangle serves here, not the cube's centre: with perspective, a
            // face is seen by which side of its plane the eye is on.
            const bool towardsCamera = Vector3::Dot(normal, view.eye - world[0]) > 0.0F;
            // Twice the signed area on the screen. With y pointing up, a negative value means the
            // corners run clockwise.
            const float twiceArea = (corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) -
                                    (corners[2].x - corners[0].x) * (corners[1].y - corners[0].y);
            const bool clockwise = twiceArea < 0.0F;
            // Works both ways: a face turned away must have the other winding, or culling would
            // keep it.
            EXPECT_EQ(clockwise == frontIsClockwise, towardsCamera) << "triangle " << first / 3;
            facing += towardsCamera ? 1 : 0;
        }
        // Guards against a cube that shows no face at all, where the comparison above would prove
        // little.
        EXPECT_GT(facing, 0);
    }
}

// From no rotation to a turn about all three axes, so a sign error that cancels out in a level
// view still shows.
INSTANTIATE_TEST_SUITE_P(Poses, GlView,
                         ::testing::Values(Pose{"Level", {0, 0, 0}, {0, 0, 0}},
                                           Pose{"StreetRig", {0, 14, -13}, {55, 0, 0}},
                                           Pose{"Turned", {3, 2, -4}, {-20, 140, 0}},
                                           Pose{"Rolled", {-2, 5, 1}, {30, -60, 25}}),
                         [](const ::testing::TestParamInfo<Pose>& pose) {
                             return std::string(pose.param.name);
                         });

}  // namespace

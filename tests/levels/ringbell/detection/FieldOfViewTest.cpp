/*
 * Checks a walker's view cone: how long it takes to recognise the player, how its timer falls
 * again, how it sweeps, and how its mesh follows a wall. The fixture attaches the cone to a walker
 * at the origin of the shared street and can add walls to the scene. Tests place the player at
 * chosen distances and step the engine, and a cone that has switched itself off is taken as the
 * sign that it reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/detection/FieldOfView.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "tests/levels/ringbell/detection/StreetScene.h"

namespace {

using engine::Vector3;
using street_scene::kFrame;
using street_scene::Street;

// A walker at the origin whose cone looks along +z without sweeping: 90 degrees, 20 units, one
// ray every 10 degrees, an edge where a ray misses or hits over 1 unit further, resolved to
// 10 / 2^6 degrees.
constexpr const char* kWalker = R"(,
    {"name": "Walker", "id": 30, "components": [{"type": "FollowAI"}], "children": [
        {"name": "Cone", "components": [{"type": "FieldOfView", "fields": {
            "viewRadius": 20, "viewAngle": 90, "targetMask": 256, "obstacleMask": 512,
            "meshResolution": 0.1, "edgeResolveIterations": 6, "edgeDstThreshold": 1,
            "viewMeshFilter": {"ref": 31}, "radarRotationSpeed": 0, "radarRotationAngle": 45,
            "_AI": {"ref": 30}}}],
         "children": [{"name": "View", "id": 31, "components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "ConeColour"}]}}]}]}]})";

class ViewCone : public ::testing::Test {
protected:
    // The base of the walled variant too: the wall text is joined to the walker's and becomes part
    // of the scene before anything is loaded.
    explicit ViewCone(const std::string& walls = "") : street(kWalker + walls) {}
    void SetUp() override {
        street.Load();
        cone = &street.Get<FieldOfView>("Walker/Cone");
    }

    // Seconds of sight until the cone reports, or -1 if it has not within the limit.
    double SecondsSeenUntilReported(double limit) {
        // Counts just the frames in which the cone sees the player, so the delay before its first
        // sight check does not distort the result.
        double seen = 0.0;
        for (double t = 0.0; t < limit; t += kFrame) {
            street.engine.Step(kFrame);
            // A cone that has reported is inactive, so the final frame is added here instead of
            // through CanSeePlayer below.
            if (!cone->gameObject().activeSelf()) {
                return seen + kFrame;
            }
            seen += cone->CanSeePlayer ? kFrame : 0.0;
        }
        return -1.0;
    }

    Street street;
    FieldOfView* cone = nullptr;
};

// Joins the fixture with a distance parameter, so each distance runs as a test of its own on a
// fresh street.
class ViewConeAtDistance : public ViewCone, public ::testing::WithParamInterface<float> {};

TEST_P(ViewConeAtDistance, RecognisesThePlayerAfterTheDistanceOverSevenSeconds) {
    const float distance = GetParam();
    street.PlacePlayer({0, 0, distance});
    // At 7 units a second the distances 3.5, 7 and 14 should take 0.5, 1 and 2 s, all well below
    // the limit of 5 s. The tolerance of three frames is 0.05 s.
    EXPECT_NEAR(SecondsSeenUntilReported(5.0), distance / FieldOfView::kRecognitionUnitsPerSecond,
                3 * kFrame);
    EXPECT_EQ(street.State(), GameManager::GameState::LevelFailed);
    EXPECT_TRUE(street.Get<FollowAI>("Walker").stopAi);
    street.Seconds(1.0);
    EXPECT_FALSE(cone->gameObject().activeSelf()) << "a cone that reported stops for good";
}

INSTANTIATE_TEST_SUITE_P(Distances, ViewConeAtDistance, ::testing::Values(3.5F, 7.0F, 14.0F));

// At 14 units recognition takes 2 s, so after 1 s the timer is about halfway. At 3.5 units it
// takes 0.5 s, less than the timer already holds, so moving closer must lead to a report almost at
// once.
TEST_F(ViewCone, TheTimerNeverExceedsTheTimeNeededAtTheCurrentDistance) {
    street.PlacePlayer({0, 0, 14});
    street.Seconds(1.0);
    ASSERT_TRUE(cone->CanSeePlayer);
    EXPECT_GT(cone->playerVisibleTimer, 0.5F);
    // The cone's material starts as pure green, so red above 0.2 and green below 0.8 can only come
    // from the tint following the timer.
    const engine::Color tint = cone->viewMeshMterial->color;
    EXPECT_GT(tint.r, 0.2F) << "reddening from green as the timer rises";
    EXPECT_LT(tint.g, 0.8F);

    street.PlacePlayer({0, 0, 3.5F});
    // Long enough to include the next sight check at the new distance, but shorter than the 0.5 s
    // that a timer starting from zero would need.
    street.Seconds(0.3);
    EXPECT_EQ(street.State(), GameManager::GameState::LevelFailed)
        << "coming closer caps the timer at the shorter time, which it already has";
}

TEST_F(ViewCone, ThePlayerOutOfSightLetsTheTimerRunDown) {
    street.PlacePlayer({0, 0, 14});
    street.Seconds(1.0);
    // Behind the walker and further away than the 20 units of its view, so neither angle nor range
    // can keep the player in sight.
    street.PlacePlayer({0, 0, -30});
    street.Seconds(0.25);
    ASSERT_FALSE(cone->CanSeePlayer) << "the next sight check, 0.2 s at most, lost the player";
    const float timer = cone->playerVisibleTimer;
    street.Seconds(0.5);
    // The timer falls at one second per second, the same pace as time passes.
    EXPECT_NEAR(cone->playerVisibleTimer, timer - 0.5F, 1e-3F);
    // More than the timer can still hold after about 1 s of sight, so this shows that it stops at
    // zero and does not go negative.
    street.Seconds(2.0);
    EXPECT_EQ(cone->playerVisibleTimer, 0.0F);
    EXPECT_EQ(street.State(), GameManager::GameState::Start);
}

TEST_F(ViewCone, PauseStopsTheTimer) {
    street.PlacePlayer({0, 0, 14});
    street.Seconds(0.6);
    const float timer = cone->playerVisibleTimer;
    // The engine still steps 300 frames here, but with the time scale at 0 they add no game time,
    // so the timer must stay exactly the same.
    street.engine.time().SetTimeScale(0.0F);
    street.Seconds(5.0);
    EXPECT_EQ(cone->playerVisibleTimer, timer);
    EXPECT_EQ(street.State(), GameManager::GameState::Start);
    street.engine.time().SetTimeScale(1.0F);
    // The 0.6 s from before the pause and these 2 s together exceed the 2 s needed at 14 units.
    street.Seconds(2.0);
    EXPECT_EQ(street.State(), GameManager::GameState::LevelFailed);
}

TEST_F(ViewCone, SweepsBetweenItsEndsWhileIdle) {
    // The scene sets this speed to 0 to keep the cone still for the other tests, so sweeping has
    // to be switched on here.
    cone->radarRotationSpeed = 1.0F;
    float lowest = 0.0F;
    float highest = 0.0F;
    for (int frame = 0; frame < 240; ++frame) {
        street.engine.Step(kFrame);
        float yaw = cone->transform().localEulerAngles().y;
        // Turns readings such as 315 into -45, so that the lowest and highest yaw can be compared
        // directly.
        yaw = yaw > 180.0F ? yaw - 360.0F : yaw;
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_NEAR(lowest, -45.0F, 0.01F);
    EXPECT_NEAR(highest, 45.0F, 0.01F);
}

class ViewConeBehindAWall : public ViewCone {
protected:
    // The wall's face at z = 4 runs from x = -10 to x = 2: its corner is at atan(2 / 4).
    ViewConeBehindAWall() : ViewCone(street_scene::Wall("[-4, 0.5, 4.5]", "[12, 1, 1]")) {}
};

TEST_F(ViewConeBehindAWall, DoesNotSeeThePlayerBehindIt) {
    street.PlacePlayer({0, 0, 8});
    // The player stands straight ahead at z 8, and the wall's face at z 4 crosses that line, so
    // the limit passes without a report and -1 comes back.
    EXPECT_EQ(SecondsSeenUntilReported(3.0), -1.0);
    EXPECT_FALSE(cone->CanSeePlayer);
}

TEST_F(ViewConeBehindAWall, TheMeshHugsTheWallsCorner) {
    engine::Mesh& mesh = *cone->viewMesh;
    EXPECT_EQ(mesh.name(), "View Mesh");
    // The version is compared across a single step, so a redraw that touched the mesh several
    // times would raise it by more than one.
    const auto before = mesh.version();
    street.engine.Step(kFrame);
    EXPECT_EQ(mesh.version(), before + 1) << "one change per redraw";

    // Ten rays plus the two points found on either side of the corner.
    ASSERT_EQ(mesh.vertices.size(), 13U);
    EXPECT_EQ(mesh.vertices[0], Vector3::zero());
    // A fan over 12 outer points has 11 triangles, each beginning at vertex 0. The last one starts
    // at index 30 and ends on vertex 12.
    EXPECT_EQ(mesh.triangles.size(), 11U * 3U);
    EXPECT_EQ(mesh.triangles[30], 0);
    EXPECT_EQ(mesh.triangles[32], 12);
    const float corner = std::atan2(2.0F, 4.0F);
    // Six halvings of the 10 degrees between two rays leave about 0.16 degrees, the furthest a
    // found point may lie from the true corner at about 26.6 degrees.
    const float tolerance = 10.0F / 64.0F * engine::Mathf::Deg2Rad;
    bool onWall = false;
    bool pastCorner = false;
    for (const Vector3& point : mesh.vertices) {
        // With x first and z second the angle is measured from +z, the way the cone looks, so it
        // can be compared with the corner's.
        const float bearing = std::atan2(point.x, point.z);
        if (std::abs(bearing - corner) > tolerance) {
            continue;
        }
        onWall = onWall || (std::abs(point.z - 4.0F) < 1e-3F && point.x <= 2.0F);
        // A ray that hits nothing ends at the full view radius of 20, which tells it apart from
        // one that ended on the wall.
        pastCorner = pastCorner || std::abs(point.magnitude() - 20.0F) < 1e-3F;
    }
    EXPECT_TRUE(onWall) << "the last ray that still hits, just before the corner";
    EXPECT_TRUE(pastCorner) << "the first ray that misses, just past it";
    for (const Vector3& normal : mesh.normals) {
        // The absolute value accepts a flat mesh facing either up or down.
        EXPECT_NEAR(std::abs(normal.y), 1.0F, 1e-4F);
    }
}

}  // namespace

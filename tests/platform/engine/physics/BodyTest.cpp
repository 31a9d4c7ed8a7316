/*
 * Runs rigid bodies and colliders through the physics step and checks where they end up and how
 * fast they move. The flow is the same throughout: objects are set up, forces or moves are queued,
 * the world is stepped, and transforms and velocities are read back. One test loads its objects
 * from scene data, the determinism test builds its own engine twice, and the others share the
 * fixture's world. The fixed step is 0.02 seconds, as the expected speeds show, so 50 steps are
 * one second.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/platform/engine/physics/PhysicsFixture.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

using engine::BoxCollider;
using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;

namespace {

// Adds nothing to the fixture. It only gives these tests their own suite name.
class Bodies : public PhysicsFixture {};

TEST(PhysicsScene, CrateFromSceneDataFallsAndComesToRestOnTheGround) {
    // The scene data names its components by type, so the physics types are registered before the
    // scene is loaded.
    engine::RegisterPhysicsTypes();
    testing_support::TempFolder assets;
    assets.Write("build.json", R"({"scenes": ["Yard"]})");
    assets.Write("scenes/Yard.json", R"({"objects": [
        {"name": "Ground", "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
        {"name": "Crate", "position": [0, 5, 0], "rotation": [0, 30, 0],
         "components": [{"type": "Rigidbody", "fields": {"mass": 2, "angularDrag": 0.5}},
                        {"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}]},
        {"name": "Gate", "position": [3, 1, 0],
         "components": [{"type": "CapsuleCollider",
                         "fields": {"isTrigger": true, "radius": 0.25, "direction": 2}}]}]})");
    // The folder is declared before the engine and so is destroyed after it, which keeps the files
    // in place while the engine exists.
    engine::Engine engine{{.assetsFolder = assets.path()}};
    // The fixed step equals the length passed to Step below, so one call covers one physics step.
    engine.time().SetFixedDeltaTime(physics_test::kStep);
    testing_support::LoadScene(engine, 0, physics_test::kStep);

    GameObject* crate = engine.Find("Crate");
    ASSERT_NE(crate, nullptr);
    const Rigidbody* body = crate->GetComponent<Rigidbody>();
    const BoxCollider* box = crate->GetComponent<BoxCollider>();
    const auto* gate = engine.Find("Gate")->GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(body != nullptr && box != nullptr && gate != nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 2.0F);
    EXPECT_EQ(box->size(), Vector3(1, 2, 1));
    EXPECT_TRUE(gate->isTrigger());
    EXPECT_EQ(gate->direction(), 2);

    // Five seconds. The crate needs less than one second to fall 3.5 metres, and the rest of the
    // time lets it settle and go to sleep.
    for (int i = 0; i < 250; ++i) {
        engine.Step(physics_test::kStep);
    }
    // The ground is 1 high and centred on 0, so its top is at 0.5. The crate is 2 high, so its
    // centre rests at 0.5 + 1 = 1.5.
    EXPECT_NEAR(crate->transform().position().y, 1.5F, 0.02F) << "half its height above the top";
    EXPECT_NEAR(crate->transform().eulerAngles().y, 30.0F, 0.5F);
    EXPECT_LT(body->velocity().magnitude(), 0.01F);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(Bodies, KinematicPieceHeldInPlaceFallsOnceMadeDynamic) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    Rigidbody& piece = FallingBox("Piece", {0, 3, 0});
    piece.SetIsKinematic(true);
    Steps(50);
    // One second of gravity must leave a kinematic body exactly where it was placed, so the
    // position is not given its own tolerance.
    EXPECT_EQ(piece.transform().position(), Vector3(0, 3, 0));
    EXPECT_EQ(piece.velocity(), Vector3::zero());

    piece.SetIsKinematic(false);
    Steps(100);
    // Two seconds are enough for the fall. The piece rests with its centre half a metre above the
    // ground's top at 0.5.
    EXPECT_NEAR(piece.transform().position().y, 1.0F, 0.02F);

    piece.SetIsKinematic(true);
    // The body is kinematic again before it is moved, so the jump must not be turned into a speed,
    // which would be huge over a single step.
    piece.transform().SetPosition({0, 4, 0});
    Steps(1);
    EXPECT_EQ(piece.velocity(), Vector3::zero()) << "a teleport, not a flight";
    Steps(10);
    EXPECT_EQ(piece.transform().position(), Vector3(0, 4, 0)) << "held again";
}

TEST_F(Bodies, ChildBodiesKeepTheirOwnPathUnderAMovingParent) {
    GameObject& cart = Object("Cart", {0, 0, 0});
    cart.AddComponent<BoxCollider>();
    // The rider is a child of the cart in the scene but has a body of its own, so physics decides
    // its world position. To stay at x = 0 while the cart moves half a metre, its local position
    // has to change.
    GameObject& rider = engine.CreateGameObject("Rider", &cart.transform());
    rider.transform().SetLocalPosition({0, 3, 0});
    rider.AddComponent<engine::SphereCollider>();
    rider.AddComponent<Rigidbody>();
    Rigidbody& cartBody = cart.AddComponent<Rigidbody>();
    cartBody.SetUseGravity(false);
    cartBody.SetVelocity({1, 0, 0});
    Steps(25);
    EXPECT_NEAR(cart.transform().position().x, 0.5F, 1e-3F);
    EXPECT_NEAR(rider.transform().position().x, 0.0F, 1e-3F) << "the rider does not ride along";
    // Half a second of free fall covers 0.5 * 9.81 * 0.25, about 1.23 metres. The tolerance leaves
    // room for the difference between fixed steps and the exact formula.
    EXPECT_NEAR(rider.transform().position().y, 3.0F - 0.5F * 9.81F * 0.5F * 0.5F, 0.05F);
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheMassSays) {
    world().SetGravity(Vector3::zero());
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;
    };
    // Force and Impulse are divided by the mass, the other two are not, and Force and Acceleration
    // are also multiplied by the step. The expected speeds are therefore 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 2.0F, 10.0F / 2.0F * physics_test::kStep},
        {ForceMode::Acceleration, 2.0F, 10.0F * physics_test::kStep},
        {ForceMode::Impulse, 2.0F, 10.0F / 2.0F},
        {ForceMode::VelocityChange, 2.0F, 10.0F},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& each : cases) {
        // Placed 3 metres apart along x and pushed along z, so the bodies do not touch and alter
        // one another's speed.
        Rigidbody& body = FallingBox("Body", {static_cast<float>(bodies.size()) * 3.0F, 0, 0});
        body.SetMass(each.mass);
        body.AddForce({0, 0, 10}, each.mode);
        bodies.push_back(&body);
    }
    Steps(1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->velocity().z, cases[i].expectedSpeed, 1e-4F) << "case " << i;
    }
    Steps(1);
    // No force was added before the second step and gravity is off, so the speed has to stay as it
    // was.
    EXPECT_NEAR(bodies[0]->velocity().z, cases[0].expectedSpeed, 1e-4F)
        << "a force lasts one step only";
}

TEST_F(Bodies, TorqueSpinsTheBodyUnlessRotationIsFrozen) {
    world().SetGravity(Vector3::zero());
    Rigidbody& free = FallingBox("Free", {0, 0, 0});
    Rigidbody& frozen = FallingBox("Frozen", {3, 0, 0});
    frozen.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    for (Rigidbody* body : {&free, &frozen}) {
        // Both bodies get the same spin and the same push, so the constraint is the one thing that
        // sets them apart. VelocityChange ignores the mass, which makes the expected spin simply
        // 5.
        body->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
        body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    }
    Steps(5);
    EXPECT_NEAR(free.angularVelocity().y, 5.0F, 0.05F);
    // Five steps at 5 radians per second turn the body by 0.5 radians, about 29 degrees.
    EXPECT_GT(free.transform().eulerAngles().y, 1.0F);
    EXPECT_EQ(frozen.angularVelocity(), Vector3::zero());
    EXPECT_EQ(frozen.transform().rotation(), engine::Quaternion::identity());
    // At 1 metre per second the body covers 0.1 metres in five steps. Freezing rotation must not
    // hold it back.
    EXPECT_GT(frozen.transform().position().z, 0.05F) << "it still moves";
}

TEST_F(Bodies, ExplosionPushesAwayWithLiftAndSparesBodiesOutOfReach) {
    world().SetGravity(Vector3::zero());
    Rigidbody& near = FallingBox("Near", {2, 0, 0});
    Rigidbody& farther = FallingBox("Farther", {0, 0, -4});
    Rigidbody& beyond = FallingBox("Beyond", {10, 0, 0});
    for (Rigidbody* body : {&near, &farther, &beyond}) {
        // The arguments are the strength, the centre, the radius, the upward lift and the mode. A
        // lift of 1 lowers the centre by that much when the direction is worked out, which tilts
        // the push upwards.
        body->AddExplosionForce(10.0F, Vector3::zero(), 5.0F, 1.0F, ForceMode::Impulse);
    }
    Steps(1);
    EXPECT_GT(near.velocity().x, 0.0F);
    EXPECT_GT(near.velocity().y, 0.0F) << "the lowered centre lifts";
    EXPECT_LT(farther.velocity().z, 0.0F);
    EXPECT_GT(near.velocity().magnitude(), farther.velocity().magnitude())
        << "weaker with distance";
    // The strength falls off in a straight line with the distance from the centre as given, not
    // the lowered one: 10 * (1 - 2/5) = 6.
    EXPECT_NEAR(near.velocity().magnitude(), 10.0F * (1.0F - 2.0F / 5.0F), 1e-3F);
    // At 10 metres the body is outside the radius of 5 and gets nothing at all.
    EXPECT_EQ(beyond.velocity(), Vector3::zero());
}

TEST_F(Bodies, MovePositionArrivesAfterTheStepAndPushesWhatItMeets) {
    world().SetGravity(Vector3::zero());
    Rigidbody& pusher = FallingBox("Pusher", {0, 0, 0});
    pusher.SetIsKinematic(true);
    Rigidbody& crate = FallingBox("Crate", {1.5F, 0, 0});
    for (int i = 1; i <= 25; ++i) {
        pusher.MovePosition({0.04F * static_cast<float>(i), 0, 0});
        // MovePosition only records a target, so until the step runs the transform still shows the
        // previous one.
        EXPECT_NEAR(pusher.transform().position().x, 0.04F * static_cast<float>(i - 1), 1e-5F)
            << "not before the step";
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0F, 1e-5F);
    // Covering 0.04 metres in a step of 0.02 seconds is 2 metres per second. The body has to
    // report this speed for contacts to push properly.
    EXPECT_NEAR(pusher.velocity().x, 2.0F, 1e-3F);
    // Both boxes are one metre wide, so with the pusher at x = 1 the crate cannot be nearer than x
    // = 2 without overlapping it.
    EXPECT_GT(crate.transform().position().x, 2.0F) << "pushed along";
}

// A kinematic body at rest sleeps like any other and costs the step nothing; a move by
// MovePosition or by its transform wakes it, and it pushes with the speed of that move.
TEST_F(Bodies, AKinematicBodyAtRestSleepsAndAnyMoveWakesIt) {
    world().SetGravity(Vector3::zero());
    Rigidbody& pusher = FallingBox("Pusher", {0, 0, 0});
    pusher.SetIsKinematic(true);
    Rigidbody& crate = FallingBox("Crate", {1.5F, 0, 0});
    // Three seconds without any movement, which is long enough for the body to fall asleep.
    Steps(150);
    ASSERT_TRUE(pusher.IsSleeping());
    for (int i = 1; i <= 25; ++i) {
        // The first of these moves reaches a sleeping body, so it has to wake it or the target
        // would be ignored.
        pusher.MovePosition({0.04F * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_FALSE(pusher.IsSleeping());
    EXPECT_NEAR(pusher.velocity().x, 2.0F, 1e-3F);
    EXPECT_GT(crate.transform().position().x, 2.0F) << "pushed along";

    Steps(150);
    ASSERT_TRUE(pusher.IsSleeping());
    // Written through the transform and not the body, so the physics side has to notice the change
    // by itself at the next step.
    pusher.transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_FALSE(pusher.IsSleeping()) << "a teleport wakes it too";
    EXPECT_EQ(pusher.velocity(), Vector3::zero()) << "and gives it no speed";
}

// Boxes, balls and capsules tumbling onto a floor, and their poses after four seconds.
std::vector<float> TumblePoses() {
    // A new engine for each call, so no bodies, contacts or sleep state carry over from one run to
    // the next.
    engine::Engine engine;
    engine.time().SetFixedDeltaTime(physics_test::kStep);
    engine.CreateGameObject("Floor").AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 24; ++i) {
        GameObject& piece = engine.CreateGameObject("Piece");
        const auto step = static_cast<float>(i);
        // The pieces start in a narrow, tall column, each 0.9 metres above the one before, so they
        // collide with one another as well as with the floor. The remainders shift them sideways.
        piece.transform().SetPosition({0.3F * static_cast<float>(i % 3), 1.0F + 0.9F * step,
                                       0.2F * static_cast<float>(i % 5)});
        piece.transform().SetEulerAngles({13.0F * step, 7.0F * step, 29.0F * step});
        switch (i % 3) {
            case 0:
                piece.AddComponent<BoxCollider>();
                break;
            case 1:
                piece.AddComponent<engine::SphereCollider>();
                break;
            default:
                // Here i is 2, 5, 8 and so on, so the capsules alternate between lying along x and
                // along z.
                piece.AddComponent<engine::CapsuleCollider>().SetDirection(i % 2 == 0 ? 0 : 2);
                break;
        }
        piece.AddComponent<Rigidbody>().SetMass(1.0F + 0.1F * step);
        pieces.push_back(&piece);
    }
    for (int i = 0; i < 200; ++i) {
        engine.Step(physics_test::kStep);
    }
    std::vector<float> poses;
    for (const GameObject* piece : pieces) {
        const Vector3 p = piece->transform().position();
        const engine::Quaternion q = piece->transform().rotation();
        // Seven numbers for each piece, the position and then the rotation, in the order in which
        // the pieces were created.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveBitIdenticalPoses) {
    const std::vector<float> first = TumblePoses();
    const std::vector<float> second = TumblePoses();
    // The sizes must match before the bytes are compared, because the length of the first list is
    // used for both.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, which would treat 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Index 1 is the height of the first piece. Without this check, two runs in which everything
    // fell through the floor in the same way would pass.
    EXPECT_GT(first[1], 0.0F) << "the first piece rests on the floor, not under it";
}

// A pyramid: a one-metre square base at y = 0 and its tip one metre up.
engine::Mesh& Pyramid(engine::Mesh& mesh) {
    // Vertices 0 to 3 are the corners of the base and 4 is the tip. The triangles below list the
    // four sides first and then the two halves of the base.
    mesh.vertices = {
        {-0.5F, 0, -0.5F}, {0.5F, 0, -0.5F}, {0.5F, 0, 0.5F}, {-0.5F, 0, 0.5F}, {0, 1, 0}};
    mesh.triangles = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3};
    // The arrays are filled directly, so the mesh has to be told that its contents changed, and
    // only after both are set.
    mesh.MarkChanged();
    return mesh;
}

TEST_F(Bodies, ConvexMeshPieceHeldAsATriggerFallsAndRestsOnItsBaseOnceLoose) {
    engine::Mesh mesh;
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& piece = Object("Piece", {0, 2, 0});
    auto& collider = piece.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(Pyramid(mesh));
    collider.SetConvex(true);
    collider.SetIsTrigger(true);
    auto& body = piece.AddComponent<Rigidbody>();
    // Gravity does not move a kinematic body, so the piece hangs in place until it is let go.
    body.SetIsKinematic(true);
    Steps(10);
    EXPECT_EQ(piece.transform().position(), Vector3(0, 2, 0));

    body.SetIsKinematic(false);
    // Both switches are needed: a dynamic body whose collider is still a trigger would fall
    // through the ground, as triggers do not block anything.
    collider.SetIsTrigger(false);
    body.AddTorque({0, 0.5F, 0}, ForceMode::Impulse);
    // Queued torque takes effect in a step, so one step is run before the spin is read. Later,
    // contact with the ground would slow it.
    Steps(1);
    EXPECT_GT(std::abs(body.angularVelocity().y), 0.1F) << "the torque spins it";
    Steps(200);
    // The origin of the pyramid lies in its base and not in its middle, so at rest its height
    // equals the ground's top, 0.5.
    EXPECT_NEAR(piece.transform().position().y, 0.5F, 0.03F);
    EXPECT_LT(std::abs(piece.transform().up().y - 1.0F), 0.01F) << "upright on its base";

    const engine::Bounds bounds = collider.bounds();
    // The bounds are in world space and follow the body: from the base at 0.5 to the tip one metre
    // higher.
    EXPECT_NEAR(bounds.min().y, 0.5F, 0.03F);
    EXPECT_NEAR(bounds.max().y, 1.5F, 0.03F);
}

}  // namespace

/*
 * Checks what raycasts, linecasts and sphere overlaps report about colliders built in code:
 * geometry, filtering by layer and trigger, and result order. Most expected numbers follow from a
 * unit box or a sphere of radius 0.5, whose near face lies half a metre before its centre. Several
 * tests move, resize or create objects and query again without a step, because a query is expected
 * to take pending changes itself unless auto sync is off. The static Physics calls are tried both
 * with an engine and without one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/log/Log.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Mesh.h"
#include "tests/platform/engine/physics/PhysicsFixture.h"

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::PhysicsFixture;

namespace {

class Queries : public PhysicsFixture {};

// Compares each component with a non-fatal check, so one failure shows every component that is
// off, labelled with the case name.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
}

// Each case gives its ray, point and normal as if its target stood at x = 0, z = 10; the loop
// below shifts origin and point into the case's own lane.
TEST_F(Queries, RaycastFindsTheEntryPointDistanceAndNormalOfEachShape) {
    struct Case {
        const char* name;
        std::function<void(PhysicsFixture&, engine::GameObject&)> make;
        Vector3 origin;
        Vector3 direction;
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {
        {"box",
         [](auto&, auto& o) {
             // The lambda parameter is auto, so its type is dependent and the template keyword is
             // needed to parse AddComponent<...> as a template call.
             o.template AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
         },
         {0.5F, 0, 0},
         {0, 0, 1},
         {0.5F, 0, 9},
         {0, 0, -1}},
        {"box hit from above",
         [](auto&, auto& o) { o.template AddComponent<engine::BoxCollider>(); },
         {0, 5, 10.2F},
         {0, -1, 0},
         {0, 0.5F, 10.2F},
         {0, 1, 0}},
        {"scaled sphere",
         [](auto&, auto& o) {
             // The largest axis scale applies to the whole sphere: 0.5 * 3 gives radius 1.5, so
             // the surface is met at 10 - 1.5 = 8.5 although z itself is not scaled.
             o.transform().SetLocalScale({3, 1, 1});
             o.template AddComponent<engine::SphereCollider>();
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 8.5F},
         {0, 0, -1}},
        {"sphere off centre",
         [](auto&, auto& o) {
             // The centre moves to z = 9, and the radius of 0.5 puts the surface at 8.5.
             o.template AddComponent<engine::SphereCollider>().SetCenter({0, 0, -1});
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 8.5F},
         {0, 0, -1}},
        {"capsule side",
         [](auto&, auto& o) {
             auto& capsule = o.template AddComponent<engine::CapsuleCollider>();
             // Direction 0 lays the capsule along x. Height 4 includes the caps, so the straight
             // part spans x from -1.5 to 1.5 and a ray at 1.2 still meets the flat side at 10 -
             // 0.5.
             capsule.SetDirection(0);
             capsule.SetHeight(4);
         },
         {1.2F, 0, 0},
         {0, 0, 1},
         {1.2F, 0, 9.5F},
         {0, 0, -1}},
        {"capsule cap",
         [](auto&, auto& o) {
             auto& capsule = o.template AddComponent<engine::CapsuleCollider>();
             capsule.SetDirection(0);
             // Half the height reaches 2 from the centre, so the ray along x meets the tip of the
             // cap at -2.
             capsule.SetHeight(4);
         },
         {-5, 0, 10},
         {1, 0, 0},
         {-2, 0, 10},
         {-1, 0, 0}},
        {"turned box",
         [](auto&, auto& o) {
             // A quarter turn about y lays the 4 metre side along z, which puts the near face at
             // 10 - 2 = 8.
             o.transform().SetEulerAngles({0, 90, 0});
             o.template AddComponent<engine::BoxCollider>().SetSize({4, 1, 1});
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 8},
         {0, 0, -1}},
    };
    float lane = 0.0F;
    for (const Case& each : cases) {
        engine::GameObject& target = Object(each.name, {lane, 0, 10});
        each.make(*this, target);
        const Vector3 origin = each.origin + Vector3{lane, 0, 0};
        RaycastHit hit;
        // The direction is three times too long on purpose: the distance must still come out in
        // metres, not in multiples of the direction's length.
        ASSERT_TRUE(world().Raycast(origin, each.direction * 3.0F, hit)) << each.name;
        ExpectNear(hit.point, each.point + Vector3{lane, 0, 0}, each.name);
        ExpectNear(hit.normal, each.normal, each.name);
        EXPECT_NEAR(hit.distance, Vector3::Distance(origin, hit.point), 1e-4F) << each.name;
        EXPECT_EQ(hit.collider.get(), target.GetComponent<Collider>()) << each.name;
        EXPECT_EQ(hit.transform.get(), &target.transform()) << each.name;
        // With no body above the collider, the hit names the collider's own transform and no
        // rigidbody.
        EXPECT_EQ(hit.rigidbody, nullptr) << each.name;
        // The same ray, cut one centimetre short of the surface, must miss.
        EXPECT_FALSE(world().Raycast(origin, each.direction, hit, hit.distance - 0.01F))
            << each.name << ": out of reach";
        // Earlier targets stay in the world, so lanes 20 metres apart keep them out of the next
        // case's ray.
        lane += 20.0F;
    }
}

TEST_F(Queries, RaysIgnoreWhatTheyStartInsideAndStopAtTheirLength) {
    // The room spans -2 to 2, so the ray leaves through its far face at z = 2; neither that face
    // nor the room may be reported.
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Wall", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    // The wall's face is at 5.5: a line ending at 5 falls short, one ending at 5.6 reaches it.
    EXPECT_FALSE(world().Linecast({0, 0, 0}, {0, 0, 5}, hit));
    ASSERT_TRUE(world().Linecast({0, 0, 0}, {0, 0, 5.6F}, hit));
    EXPECT_NEAR(hit.distance, 5.5F, 1e-4F);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, Vector3::zero(), hit)) << "no direction, no hit";
}

TEST_F(Queries, LayerMasksPickCollidersByTheirObjectsLayer) {
    Box("Near", {0, 0, 3}).gameObject().SetLayer(3);
    Box("Far", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    // The inverted mask admits every layer but 3, so the ray passes through Near and finds Far on
    // the default layer.
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, ~(1 << 3)));
    EXPECT_EQ(hit.collider->name(), "Far");
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0F, 1 << 5));
    // The sphere reaches from z = -2 to 8 and touches both boxes, so the single result is due to
    // the mask.
    EXPECT_EQ(world().OverlapSphere({0, 0, 3}, 5.0F, 1 << 3).size(), 1U);
}

TEST_F(Queries, TriggersAreHitOrSkippedAsAsked) {
    Trigger("Zone", {0, 0, 3});
    Box("Wall", {0, 0, 6});
    const auto first = [this](QueryTriggerInteraction triggers) {
        RaycastHit hit;
        world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, engine::PhysicsWorld::AllLayers,
                        triggers);
        // A miss is told by the empty collider of a fresh hit, which is why the result of Raycast
        // is not looked at.
        return hit.collider ? hit.collider->name() : std::string("nothing");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    // The world's setting decides only for UseGlobal; Ignore and Collide override it in either
    // state.
    world().SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
    // The sphere lies wholly inside Zone, so only the world's setting, which applies when no
    // choice is passed, can make the result empty.
    EXPECT_TRUE(world().OverlapSphere({0, 0, 3}, 0.1F).empty());
}

TEST_F(Queries, QueriesSeeWhatGameCodeChangedSinceTheStep) {
    engine::BoxCollider& door = Box("Door", {0, 0, 10});
    Steps(1);
    RaycastHit hit;
    door.transform().SetPosition({5, 0, 0});
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 4.5F, 1e-4F) << "moved without a step";
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 20.0F));

    engine::GameObject& hinge = Object("Hinge", {0, 0, 0});
    door.transform().SetParent(&hinge.transform());
    // Only the parent is turned. Its -90 degrees about y carry the door from x = 5 to z = 5, so
    // the query has to notice a child whose own local values did not change.
    hinge.transform().SetEulerAngles({0, -90, 0});
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "its parent turned it";
    EXPECT_NEAR(hit.point.z, 4.5F, 1e-4F);

    door.SetSize({1, 1, 3});
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 4.5F, 1e-4F) << "size along its own z, now world x";
    // A depth of 3 now spans x from -1.5 to 1.5; at the old size the door ended at 0.5 and this
    // ray would miss.
    ASSERT_TRUE(world().Raycast({1.4F, 0, 0}, {0, 0, 1}, hit)) << "grown sideways";

    Box("Late", {0, 0, -5});
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0F)) << "made this frame";
}

// A query takes only the moves its layer mask can hit; the rest must still be seen by the next
// query that can hit them, and by one that follows a layer change made before any step.
TEST_F(Queries, MovesLeftOutByAMaskedQueryAreSeenByTheNextThatCanHitThem) {
    engine::BoxCollider& near = Box("Near", {0, 0, 10});
    near.gameObject().SetLayer(3);
    engine::BoxCollider& far = Box("Far", {0, 0, 20});
    Steps(1);
    near.transform().SetPosition({0, 0, 3});
    far.transform().SetPosition({0, 0, 6});
    RaycastHit hit;
    // Near's new place at z = 3 is in front of Far, but the mask leaves its layer out, so its move
    // stays pending here.
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, 1 << 0));
    EXPECT_EQ(hit.collider->name(), "Far");
    EXPECT_NEAR(hit.point.z, 5.5F, 1e-4F);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, 1 << 3));
    EXPECT_NEAR(hit.point.z, 2.5F, 1e-4F) << "moved before the first query";

    near.transform().SetPosition({0, 0, 8});
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100.0F, 1 << 0)) << "Far is still there";
    // The order matters: Near moves, a query that cannot hit it runs, and only then does it change
    // layer. A lost move would leave Near at z = 3 and give a hit at 2.5 instead of Far's 5.5.
    near.gameObject().SetLayer(0);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, 1 << 0));
    EXPECT_EQ(hit.collider->name(), "Far") << "Near is now beyond Far, not where it was";
    EXPECT_NEAR(hit.point.z, 5.5F, 1e-4F);
    near.transform().SetPosition({0, 0, 1});
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, 1 << 0));
    EXPECT_EQ(hit.collider->name(), "Near") << "on its new layer before any step";
    EXPECT_NEAR(hit.point.z, 0.5F, 1e-4F);
}

TEST_F(Queries, WithoutAutoSyncQueriesWaitForTheStepOrAnExplicitSync) {
    engine::BoxCollider& door = Box("Door", {0, 0, 10});
    Steps(1);
    // From here a moved transform reaches queries only through SyncTransforms or a step; both ways
    // are tried in turn.
    world().SetAutoSyncTransforms(false);
    door.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1})) << "still where the step left it";
    world().SyncTransforms();
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}));
    door.transform().SetPosition({0, 0, 10});
    Steps(1);
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1})) << "the step takes it";
}

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
    // Created out of distance order, so a list in creation order would fail the checks below.
    Box("Third", {0, 0, 9});
    Box("First", {0, 0, 3});
    Box("Second", {0, 0, 6});
    const std::vector<RaycastHit> hits = world().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3U);
    EXPECT_EQ(hits[0].collider->name(), "First");
    EXPECT_EQ(hits[1].collider->name(), "Second");
    EXPECT_EQ(hits[2].collider->name(), "Third");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The near faces are at 2.5, 5.5 and 8.5, so a length of 7 leaves out the third.
    EXPECT_EQ(world().RaycastAll({0, 0, 0}, {0, 0, 1}, 7.0F).size(), 2U);
}

// Four triangles making a one-metre pyramid without its floor, facing out.
engine::Mesh& Tent(engine::Mesh& mesh) {
    // A square base at y = 0 with the apex one metre above its centre; returning the mesh lets the
    // call sit inside SetSharedMesh.
    mesh.vertices = {
        {-0.5F, 0, -0.5F}, {0.5F, 0, -0.5F}, {0.5F, 0, 0.5F}, {-0.5F, 0, 0.5F}, {0, 1, 0}};
    // Each triangle runs base corner, apex, next base corner. This winding makes the slopes face
    // outwards, which the ray from below the Shell relies on.
    mesh.triangles = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    mesh.MarkChanged();
    return mesh;
}

TEST_F(Queries, OverlapSphereListsCollidersInCreationOrder) {
    engine::Mesh mesh;
    auto& tent = Object("Tent", {-1.2F, 0, 0}).AddComponent<engine::MeshCollider>();
    tent.SetSharedMesh(Tent(mesh));
    tent.SetConvex(true);
    Box("Far", {1.4F, 0, 0});
    Trigger("Middle", {0, 0, 0.3F});
    Box("Outside", {3, 0, 0});
    // Gravity is off so that the step below leaves the body in place, its face 0.7 from the
    // origin.
    FallingBox("Body", {0, 0, -1.2F}).SetUseGravity(false);
    Steps(1);

    std::vector<std::string> names;
    for (Collider* collider : world().OverlapSphere(Vector3::zero(), 1.0F)) {
        names.push_back(collider->name());
    }
    // Far comes before Middle although Middle contains the sphere's centre, so the order is that
    // of creation and not of distance.
    EXPECT_EQ(names, (std::vector<std::string>{"Tent", "Far", "Middle", "Body"}));
    EXPECT_TRUE(world().CheckSphere({3, 0, 0}, 0.1F));
    EXPECT_FALSE(world().CheckSphere({2.2F, 0.0F, 2.2F}, 0.5F));
    // The point is within the tent's bounding box, but at height 0.9 the slope is only 0.05 from
    // the axis while the point is 0.4 away, so a test against bounds alone would wrongly report
    // it.
    EXPECT_FALSE(world().CheckSphere({-1.2F, 0.9F, 0.4F}, 0.05F)) << "beside the tent's slope";
}

TEST_F(Queries, HitsOnABodyNameItsRigidbodyAndItsTransform) {
    engine::Rigidbody& cart = FallingBox("Cart", {0, 0, 5});
    cart.SetUseGravity(false);
    engine::GameObject& load = engine.CreateGameObject("Load", &cart.transform());
    load.transform().SetLocalPosition({0, 2, 0});
    // Load has a collider but no body of its own, so it belongs to the body of its parent. The hit
    // therefore names Load as collider but Cart as rigidbody and transform.
    load.AddComponent<engine::SphereCollider>();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 2, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Load");
    EXPECT_EQ(hit.rigidbody.get(), &cart);
    EXPECT_EQ(hit.transform.get(), &cart.transform());
    EXPECT_EQ(load.GetComponent<Collider>()->attachedRigidbody(), &cart);
    EXPECT_NEAR(hit.distance, 4.5F, 1e-4F);
}

TEST_F(Queries, MeshCollidersAreHitOnTheirSurface) {
    engine::Mesh mesh;
    engine::GameObject& hull = Object("Hull", {0, 0, 0});
    auto& convex = hull.AddComponent<engine::MeshCollider>();
    convex.SetSharedMesh(Tent(mesh));
    convex.SetConvex(true);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0.25F, 5, 0}, {0, -1, 0}, hit));
    // The slope falls 1 metre over 0.5, so at x = 0.25 its height is 0.5 and its normal runs along
    // (2, 1, 0).
    ExpectNear(hit.point, {0.25F, 0.5F, 0}, "convex slope");
    ExpectNear(hit.normal, Vector3{2, 1, 0}.normalized(), "convex slope");
    ASSERT_TRUE(world().Raycast({0.25F, -5, 0}, {0, 1, 0}, hit));
    ExpectNear(hit.point, {0.25F, 0, 0}, "the hull is closed underneath");

    engine::GameObject& shell = Object("Shell", {10, 0, 0});
    // The mesh was already filled for Hull. Without SetConvex its triangles are used as they are,
    // so no floor closes the shape.
    shell.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
    ASSERT_TRUE(world().Raycast({10.25F, 5, 0}, {0, -1, 0}, hit));
    ExpectNear(hit.point, {10.25F, 0.5F, 0}, "triangles");
    ExpectNear(hit.normal, Vector3{2, 1, 0}.normalized(), "triangles");
    EXPECT_FALSE(world().Raycast({10.25F, -5, 0}, {0, 1, 0}, 10.0F))
        << "open underneath, and the slopes face away from below";
}

TEST_F(Queries, MeshColliderWithoutAMeshIsLoggedAndLeftOut) {
    engine::LogCapture log;
    Object("Nothing", {0, 0, 3}).AddComponent<engine::MeshCollider>().SetConvex(true);
    // No step has run, so the message must have been logged by the time this query returns.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(log.ContainsPart("MeshCollider on Nothing has no mesh"));
}

// Plain TEST instead of the fixture, so no engine is created and the static calls must answer with
// an empty result and a log line.
TEST(PhysicsWithoutEngine, QueriesLogAndFindNothing) {
    engine::LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0F).empty());
    EXPECT_TRUE(log.Contains("Physics.Raycast needs a running engine"));
}

TEST_F(Queries, StaticFacadeUsesTheRunningEngine) {
    Box("Wall", {0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    Physics::IgnoreLayerCollision(1, 2);
    // Set as (1, 2) and read as (2, 1): the ignored pair has no order, and layer 1 against itself
    // is not affected.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 1));
}

}  // namespace

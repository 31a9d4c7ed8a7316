/*
 * Checks world and local poses, parent links, sibling order and active state in a transform
 * hierarchy. Every test here gets a fresh engine holding a Parent with one Child, moves or
 * reparents objects through their transforms, and reads the result back at once, without stepping
 * the engine. Vectors are compared per component with a small tolerance, since rotations leave
 * rounding errors, while links, counts and paths are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

using engine::Engine;
using engine::GameObject;
using engine::KeepWorldPose;
using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

class Hierarchy : public ::testing::Test {
protected:
    // Declared first because the references below are initialised from it, and members initialise
    // in declaration order.
    Engine engine;
    GameObject& parent = engine.CreateGameObject("Parent");
    GameObject& child = engine.CreateGameObject("Child", &parent.transform());
};

TEST_F(Hierarchy, WorldPoseFollowsTheParentChain) {
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});

    // Scale, then rotate, then translate: (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw turns
    // it to (2, 0, 0), and the parent position adds 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), Vector3::right());
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    // A change above invalidates the cached world pose below.
    parent.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {2, 5, 0});

    child.transform().SetPosition({0, 5, 4});
    // The world offset from the parent is (0, 0, 4); undoing the yaw gives (-4, 0, 0) and undoing
    // the scale halves it.
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});
    ExpectNear(child.transform().InverseTransformPoint({0, 5, 4}), Vector3::zero());
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject& other = engine.CreateGameObject("Other");
    other.transform().SetPosition({-5, 0, 0});
    other.transform().SetRotation(Quaternion::Euler(0, -30, 0));
    child.transform().SetLocalPosition({0, 0, 2});
    const Vector3 world = child.transform().position();
    const Vector3 forward = child.transform().forward();

    child.transform().SetParent(&other.transform());
    ExpectNear(child.transform().position(), world);
    ExpectNear(child.transform().forward(), forward);

    // Taken while under Other, so these numbers differ from the ones set under Parent. The next
    // call keeps them and lets the world pose change instead.
    const Vector3 local = child.transform().localPosition();
    child.transform().SetParent(&parent.transform(), KeepWorldPose::No);
    ExpectNear(child.transform().localPosition(), local);
    ExpectNear(child.transform().position(), parent.transform().TransformPoint(local));

    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().localPosition(), child.transform().position());
    EXPECT_EQ(child.transform().parent(), nullptr);
}

TEST_F(Hierarchy, ChildrenAreOrderedAndFoundByPath) {
    GameObject& second = engine.CreateGameObject("Second", &parent.transform());
    GameObject& grandchild = engine.CreateGameObject("Leaf", &second.transform());
    ASSERT_EQ(parent.transform().childCount(), 2U);
    EXPECT_EQ(&parent.transform().GetChild(0), &child.transform());

    // Second was created after Child and sat at index 1; moving it to the front pushes Child from
    // 0 to 1.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.transform().GetChild(0), &second.transform());
    EXPECT_EQ(child.transform().GetSiblingIndex(), 1U);

    // A transform searches below itself, so the path leaves out "Parent", while the engine-wide
    // search starts with the root's name.
    EXPECT_EQ(parent.transform().Find("Second/Leaf"), &grandchild.transform());
    EXPECT_EQ(parent.transform().Find("Second/Nope"), nullptr);
    EXPECT_EQ(engine.Find("Parent/Second/Leaf"), &grandchild);
    EXPECT_EQ(grandchild.transform().HierarchyPath(), "Parent/Second/Leaf");
}

TEST_F(Hierarchy, RefusesToParentUnderItsOwnDescendant) {
    // Has to exist before the refused call, or the message would not be captured.
    engine::LogCapture log;
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(log.ContainsPart("under its own descendant"));
}

TEST_F(Hierarchy, MovingUnderAnInactiveParentDeactivates) {
    GameObject& hidden = engine.CreateGameObject("Hidden");
    hidden.SetActive(false);
    // The child's own active flag is not touched in this test; its effective state follows the new
    // parent, which is why moving back restores it.
    child.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(&parent.transform());
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace

/*
 * Runs a small scene written as JSON and watches three visual components over time: a backing that
 * follows its text, a marker that hops and turns, and a loose piece that shrinks away. The fixture
 * writes the files, creates the engine and loads the scene; each test then steps time and compares
 * what it sees with the numbers in the scene text. Changing a height, speed, delay or duration
 * there means changing the expectations too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A HUD line on its backing, a marker that bounces over a bell at 2 m, and a loose piece over
// a floor that clears itself away.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
     "children": [
        {"name": "Backing", "components": [{"type": "RectTransform"},
            {"type": "Image", "fields": {"sprite": "Rounded"}},
            {"type": "TextBacking", "fields": {"text": {"ref": 1}}}]},
        {"name": "Line", "id": 1, "components": [{"type": "RectTransform"},
            {"type": "Text", "fields": {"text": ""}}]}]},
    {"name": "Marker", "position": [0, 2, 0], "components": [
        {"type": "Bobbing", "fields": {"height": 0.5, "hopsPerSecond": 1, "degreesPerSecond": 90}}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Piece", "position": [0, 1, 0], "scale": [0.2, 0.1, 0.2], "components": [
        {"type": "BoxCollider"},
        {"type": "Rigidbody", "id": 2, "fields": {"isKinematic": true}},
        {"type": "ShrinkAway", "fields": {"body": {"ref": 2}, "delay": 0.5, "duration": 0.5}}]}]})";

class LookParts : public ::testing::Test {
protected:
    // The order matters: types are registered and files written before the engine is created and
    // the scene, which uses both, is loaded.
    void SetUp() override {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Look"]})");
        assets_.Write("scenes/Look.json", kScene);
        engine_.emplace(engine::EngineOptions{.assetsFolder = assets_.path()});
        ASSERT_TRUE(testing_support::LoadScene(*engine_, 0, kFrame));
    }

    void Seconds(double seconds) {
        // Rounds to the nearest whole frame, so Seconds(kFrame) is exactly one step: 1 + 0.5 cuts
        // down to 1.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine_->Step(kFrame);
        }
    }
    engine::GameObject& Object(const char* path) const {
        // Throws on a missing path so that callers can take a reference without checking, and the
        // failure names the object.
        engine::GameObject* found = engine_->Find(path);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no object ") + path);
        }
        return *found;
    }

    testing_support::TempFolder assets_;
    std::optional<engine::Engine> engine_;
};

TEST_F(LookParts, ABackingShowsOnlyWhileItsTextSaysSomething) {
    auto& backing = *Object("Canvas/Backing").GetComponent<engine::Image>();
    auto& line = *Object("Canvas/Line").GetComponent<engine::Text>();
    // One step after each change gives the backing a chance to look at its text again.
    Seconds(kFrame);
    EXPECT_FALSE(backing.enabled()) << "an empty line leaves no bare box";
    line.text = "Follow Arrow";
    Seconds(kFrame);
    EXPECT_TRUE(backing.enabled());
    line.gameObject().SetActive(false);
    Seconds(kFrame);
    EXPECT_FALSE(backing.enabled()) << "a line switched off takes its backing with it";
}

TEST_F(LookParts, AMarkerHopsOverWhereItWasPutAndTurns) {
    engine::Transform& marker = Object("Marker").transform();
    // Both start beyond the marker's range of 2 to 2.5, so the first frame replaces them.
    float lowest = 10.0F;
    float highest = -10.0F;
    // Sixty frames are one second, a whole hop at one hop per second, so the samples take in both
    // the lowest and the highest point.
    for (int frame = 0; frame < 60; ++frame) {
        Seconds(kFrame);
        lowest = std::min(lowest, marker.position().y);
        highest = std::max(highest, marker.position().y);
        EXPECT_EQ(marker.position().x, 0.0F);
    }
    EXPECT_NEAR(lowest, 2.0F, 0.02F) << "it comes down to where the scene put it";
    EXPECT_NEAR(highest, 2.5F, 0.02F) << "and hops its height above";
    EXPECT_NEAR(marker.localEulerAngles().y, 90.0F, 2.0F) << "a quarter turn a second";
}

TEST_F(LookParts, ALoosePieceLiesAMomentThenShrinksAwayAndAHeldOneStays) {
    engine::GameObject& piece = Object("Piece");
    const engine::Vector3 full = piece.transform().localScale();
    // Twice the delay and duration together, 0.5 + 0.5 seconds, so a held piece whose clock was
    // running would be gone by now.
    Seconds(2.0);
    EXPECT_EQ(piece.transform().localScale(), full) << "held pieces never shrink";
    // Letting the body move is what starts the delay; the times below count from here.
    piece.GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
    Seconds(0.4);
    EXPECT_EQ(piece.transform().localScale(), full);
    // Now 0.75 seconds in, halfway through the shrinking. The bounds of 0.3 and 0.8 allow for
    // different shrinking curves.
    Seconds(0.35);
    EXPECT_LT(piece.transform().localScale().x, full.x * 0.8F);
    EXPECT_GT(piece.transform().localScale().x, full.x * 0.3F);
    // This reaches 1.05 seconds, just past the end of the shrinking.
    Seconds(0.3);
    EXPECT_FALSE(piece.activeSelf());
}

}  // namespace

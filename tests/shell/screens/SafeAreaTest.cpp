/*
 * Writes two small scenes to a temp folder, runs an engine over them and checks how a change of
 * the screen's safe area reaches listeners and panels. A test loads a scene, sets the area on the
 * view system's screen and then steps frames, since the results are looked at after a step. The
 * detector and its event are static members, so they are shared by the tests of one process, and
 * the tests that add listeners leave the event without them. Expected anchors are the edges of the
 * safe area divided by the screen size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/ViewSystem.h"
#include "shell/screens/SafeAreaDetection.h"
#include "shell/screens/SafeAreaPanel.h"
#include "shell/screens/ScreensTypes.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SafeAreas : public ::testing::Test {
protected:
    // Registers the component types and writes the scene files. It returns a value only so that it
    // can initialise a member and thereby run before the engine is built.
    bool WriteAssets() const {
        engine::RegisterUiTypes();
        RegisterScreensTypes();
        assets.Write("build.json", R"({"scenes": ["Menu", "Level"]})");
        assets.Write("scenes/Menu.json", R"({"objects": [
            {"name": "UI", "children": [
                {"name": "Safe Area", "components": [{"type": "SafeAreaDetection"}]}]}]})");
        // Three panels for three cases: one with android set, which the tests expect to follow the
        // area, one set for ios that must keep its own anchors, and one without a RectTransform,
        // which has nothing to fit and logs that.
        assets.Write("scenes/Level.json", R"({"objects": [
            {"name": "Level Safe Area", "components": [{"type": "SafeAreaDetection"}]},
            {"name": "Panel", "components": [{"type": "RectTransform"},
                {"type": "SafeAreaPanel", "fields": {"android": true}}]},
            {"name": "Ignoring Panel", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8]}},
                {"type": "SafeAreaPanel", "fields": {"android": false, "ios": true}}]},
            {"name": "Bare", "components": [
                {"type": "SafeAreaPanel", "fields": {"android": true}}]}]})");
        return true;
    }

    // The index is the position in build.json: 0 is Menu, 1 is Level.
    void Load(int index) { testing_support::LoadScene(engine, index, kFrame); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    engine::Screen& screen() { return engine.System<engine::ViewSystem>().screen(); }

    // Neither lookup is checked, so the object must exist in the loaded scene and have a
    // RectTransform; "Bare" has none and can't be asked for.
    engine::RectTransform& Layout(const char* name) const {
        return *engine.Find(name)->GetComponent<engine::RectTransform>();
    }

    static void ExpectAnchors(const engine::RectTransform& panel, Vector2 min, Vector2 max) {
        EXPECT_FLOAT_EQ(panel.anchorMin.x, min.x);
        EXPECT_FLOAT_EQ(panel.anchorMin.y, min.y);
        EXPECT_FLOAT_EQ(panel.anchorMax.x, max.x);
        EXPECT_FLOAT_EQ(panel.anchorMax.y, max.y);
    }

    testing_support::TempFolder assets;
    // Members are initialised in the order they are declared, so this has to stay between the
    // folder it writes to and the engine that gets the folder's path.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

// An empty behaviour that serves as the owner the event ties a listener to.
class Listener : public engine::Behaviour {};

TEST_F(SafeAreas, AChangeIsAnnouncedOnceWithTheNewArea) {
    Load(0);
    Listener& listener = engine.CreateGameObject("Listener").AddComponent<Listener>();
    std::vector<Rect> heard;
    const auto id =
        SafeAreaDetection::OnSafeAreaChanged.Add(listener, [&](Rect r) { heard.push_back(r); });
    // Frames without a change must announce nothing, so a listener added after the load hears no
    // starting value.
    Frames(2);
    EXPECT_TRUE(heard.empty());

    const Rect notched{0.0F, 80.0F, 720.0F, 1120.0F};
    screen().SetSafeArea(notched);
    Frames(3);
    // Setting an equal area again is no change, so the count stays at one over all five frames.
    screen().SetSafeArea(notched);
    Frames(2);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0], notched);
    // The event outlives this test while the callback refers to a local vector, so it has to be
    // taken off before the vector goes.
    SafeAreaDetection::OnSafeAreaChanged.Remove(id);
}

TEST_F(SafeAreas, ListenersMayLeaveDuringTheAnnouncementAndGoneOnesAreSkipped) {
    Load(0);
    auto& event = SafeAreaDetection::OnSafeAreaChanged;
    Listener& first = engine.CreateGameObject("First").AddComponent<Listener>();
    Listener& doomed = engine.CreateGameObject("Doomed").AddComponent<Listener>();
    Listener& third = engine.CreateGameObject("Third").AddComponent<Listener>();
    int firstCalls = 0;
    int doomedCalls = 0;
    int thirdCalls = 0;
    // The ids are declared before the callbacks so that the first one can capture them by
    // reference; they are filled in by the time the event fires.
    SafeAreaChangedEvent::ListenerId firstId = 0;
    SafeAreaChangedEvent::ListenerId thirdId = 0;
    firstId = event.Add(first, [&](Rect) {
        ++firstCalls;
        // The first listener removes itself and one that is still waiting for its turn, both while
        // the event is going through its listeners.
        event.Remove(firstId);
        event.Remove(thirdId);
    });
    event.Add(doomed, [&](Rect) { ++doomedCalls; });
    thirdId = event.Add(third, [&](Rect) { ++thirdCalls; });
    // This listener is never removed by its id. Only its owner is destroyed, and a frame passes
    // before the first change.
    engine.Destroy(doomed.gameObject());
    Frames(1);

    screen().SetSafeArea({0.0F, 0.0F, 720.0F, 1200.0F});
    Frames(1);
    // A second, different area shows that the first listener is really gone: its count stays at 1.
    screen().SetSafeArea({0.0F, 40.0F, 720.0F, 1200.0F});
    Frames(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(thirdCalls, 0) << "removed by the first listener before its turn";
    // Nobody removed the destroyed owner's listener, so a count of zero means that the event
    // dropped it by itself.
    EXPECT_EQ(event.listenerCount(), 0U);
}

TEST_F(SafeAreas, TheFirstDetectorOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    Load(0);
    SafeAreaDetection* kept = SafeAreaDetection::safeAreaDetection.get();
    ASSERT_NE(kept, nullptr);
    // The scene file puts the detector under "UI"; having no parent now shows that it moved to the
    // top level, apart from the scene's objects.
    EXPECT_EQ(kept->transform().parent(), nullptr);
    Load(1);
    EXPECT_EQ(engine.Find("Level Safe Area"), nullptr);
    EXPECT_NE(engine.Find("Panel"), nullptr) << "the copy took only its own object";
    // Menu brings another copy of the detector, and the one from the first load must still win.
    Load(0);
    EXPECT_EQ(SafeAreaDetection::safeAreaDetection.get(), kept);
    EXPECT_EQ(engine.FindObjectsOfType<SafeAreaDetection>().size(), 1U);
}

TEST_F(SafeAreas, PanelsFitTheSafeAreaOfEachScreenShape) {
    struct Shape {
        int width;
        int height;
        Rect safe;
        Vector2 min;
        Vector2 max;
    };
    // Rects are x, y, width, height. In portrait 64 / 1280 = 0.05 and (64 + 1152) / 1280 = 0.95;
    // in landscape the insets are at the sides, 120 / 2400 = 0.05 and (120 + 2160) / 2400 = 0.95.
    const Shape shapes[] = {
        {720, 1280, {0.0F, 64.0F, 720.0F, 1152.0F}, {0.0F, 0.05F}, {1.0F, 0.95F}},
        {2400, 1080, {120.0F, 0.0F, 2160.0F, 1080.0F}, {0.05F, 0.0F}, {0.95F, 1.0F}},
    };
    // Set before the load, so the panel must take up an area that is already in place: 1216 / 1280
    // = 0.95.
    screen().SetSafeArea({0.0F, 0.0F, 720.0F, 1216.0F});
    // Capturing starts before the load because the message about "Bare" is logged while the scene
    // comes up.
    engine::LogCapture log;
    Load(1);
    EXPECT_TRUE(
        log.Contains("SafeAreaPanel on Bare has no RectTransform; the panel keeps its layout"));
    ExpectAnchors(Layout("Panel"), {0.0F, 0.0F}, {1.0F, 0.95F});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        screen().SetResolution(shape.width, shape.height);
        screen().SetSafeArea(shape.safe);
        Frames(1);
        ExpectAnchors(Layout("Panel"), shape.min, shape.max);
        ExpectAnchors(Layout("Ignoring Panel"), {0.1F, 0.2F}, {0.9F, 0.8F});
    }
}

TEST_F(SafeAreas, ADisabledPanelIsLeftAloneUntilItIsEnabledAgain) {
    Load(1);
    auto& panel = *engine.Find("Panel")->GetComponent<SafeAreaPanel>();
    panel.SetEnabled(false);
    // Followed, this area would give 128 / 1280 = 0.1 and 1152 / 1280 = 0.9; the disabled panel
    // keeps the full screen.
    screen().SetSafeArea({0.0F, 128.0F, 720.0F, 1024.0F});
    Frames(2);
    ExpectAnchors(Layout("Panel"), {0.0F, 0.0F}, {1.0F, 1.0F});

    panel.SetEnabled(true);
    // The area differs from the one missed while disabled, so the panel is enabled in time for a
    // new change.
    screen().SetSafeArea({0.0F, 64.0F, 720.0F, 1152.0F});
    Frames(1);
    ExpectAnchors(Layout("Panel"), {0.0F, 0.05F}, {1.0F, 0.95F});
}

}  // namespace

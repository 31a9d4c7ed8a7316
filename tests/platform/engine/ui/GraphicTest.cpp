/*
 * Checks two things about drawable UI components: the order in which they are drawn with the
 * opacity they end up with, and the repair of bad settings as they load. Both tests build a scene
 * from JSON and read the results straight away, without running a frame. Each has an engine of its
 * own, so neither sees the other's canvases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Engine;

namespace {

// Keeps the order of the input, which is what the draw order check relies on. The pointers must
// not be null.
std::vector<std::string> Names(const std::vector<engine::Graphic*>& graphics) {
    std::vector<std::string> names;
    for (const engine::Graphic* graphic : graphics) {
        names.push_back(graphic->name());
    }
    return names;
}

TEST(Graphics, DrawOrderIsCanvasOrderThenHierarchyAndGroupsFadeWhatIsBelow) {
    engine::RegisterUiTypes();
    Engine engine;
    // Top is listed first but has the higher sortingOrder, so its Toast has to come out last;
    // plain scene order would put it first. Off, Bare and Front each lack one condition for being
    // drawn: an active object, a rectangle and an enabled component.
    scene_data::Build(engine, R"([
        {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}],
         "children": [{"name": "Toast", "components": [{"type": "RectTransform"},
                                                       {"type": "Text"}]}]},
        {"name": "Main", "components": [{"type": "Canvas"}], "children": [
            {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Panel", "components": [{"type": "RectTransform"},
                {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
                {"type": "Image", "fields": {"color": [1, 1, 1, 0.8]}}], "children": [
                {"name": "Inner", "components": [{"type": "RectTransform"},
                    {"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [
                    {"name": "Label", "components": [{"type": "RectTransform"},
                                                     {"type": "Text"}]}]},
                {"name": "Off", "active": false, "components": [{"type": "RectTransform"},
                                                                {"type": "Image"}]},
                {"name": "Bare", "components": [{"type": "Image"}]}]},
            {"name": "Front", "components": [{"type": "RectTransform"},
                                             {"type": "Image", "enabled": false}]}]}])");
    auto& events = engine.System<engine::EventSystem>();
    EXPECT_EQ(Names(events.GraphicsInDrawOrder()),
              (std::vector<std::string>{"Back", "Panel", "Label", "Toast"}))
        << "inactive, disabled and rectangle-less graphics are not drawn";

    // A group also fades the graphic on its own object: 0.8 from the colour times 0.5 from the
    // group gives 0.4.
    EXPECT_NEAR(scene_data::Get<engine::Image>(engine, "Main/Panel").EffectiveAlpha(), 0.4F, 1e-6F);
    // Nested groups multiply, 0.5 * 0.5 = 0.25. The 0.8 in the colour of Panel's image is not
    // passed down, or the result would be 0.2.
    EXPECT_NEAR(scene_data::Get<engine::Text>(engine, "Main/Panel/Inner/Label").EffectiveAlpha(),
                0.25F, 1e-6F);
}

TEST(Graphics, BadSettingsAreReportedAndReplaced) {
    engine::RegisterUiTypes();
    Engine engine;
    // Created before the build so that it catches the lines logged during loading.
    engine::LogCapture log;
    scene_data::Build(engine, R"([{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [
            {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image",
                "fields": {"type": 4, "fillMethod": -1, "fillOrigin": 9, "fillAmount": 1.5}}]},
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text",
                "fields": {"alignment": 12, "fontSize": 0}}]}]}])");
    const auto& bar = scene_data::Get<engine::Image>(engine, "Canvas/Bar");
    const auto& label = scene_data::Get<engine::Text>(engine, "Canvas/Label");
    EXPECT_EQ(bar.type, engine::Image::Type::Simple);
    EXPECT_EQ(bar.fillMethod, engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(bar.fillOrigin, 0);
    // An amount above the range is clamped to its nearest end, 1.5 to 1, rather than reset to a
    // default.
    EXPECT_EQ(bar.fillAmount(), 1.0F);
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(label.fontSize, 14);
    // An exact count, so an extra or repeated report fails the test too. Six values in the scene
    // are out of range, yet five lines are expected.
    EXPECT_EQ(log.Lines().size(), 5U);
}

}  // namespace

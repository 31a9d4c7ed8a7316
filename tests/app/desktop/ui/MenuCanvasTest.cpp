/*
 * Runs the real game's menu on an upright and a sideways screen and checks that layout, painting
 * and presses agree, then checks how the UI fonts load. The fixture brings the game to its menu
 * scene at the wanted size. The tests lay the canvases out to get the expected shapes and compare
 * those with the engine's rectangles, a raycast, or the vertices and textures that reach an ImGui
 * draw list. Engine y grows upward and drawn y grows downward, so crossing between them means
 * subtracting from the screen height.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/desktop/ui/CanvasLayout.h"
#include "app/desktop/ui/CanvasPainter.h"
#include "app/desktop/ui/SpritePictures.h"
#include "gamekit/Prefs.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/view/ViewSystem.h"
#include "tests/app/desktop/ui/ImGuiContext.h"
#include "tests/app/desktop/ui/UiScene.h"
#include "tests/support/GameRun.h"

using engine::Vector2;
using testing_support::GameRun;
using testing_support::ShapesOf;

namespace {

struct ScreenShape {
    const char* name;
    int width;
    int height;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ScreenShape& tested, std::ostream* out) { *out << tested.name; }
};

// The real menu, reached as a returning player reaches it.
class MenuCanvas : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        // The preference is written before the restart, so the restarted game begins with it in
        // place.
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        game.Restart();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks for menu
        // objects in a scene that never came.
        ASSERT_TRUE(game.WaitForScene(1));
        game.engine().System<engine::ViewSystem>().screen().SetResolution(GetParam().width,
                                                                          GetParam().height);
        // The game runs one frame at the new size before anything is measured.
        game.Frames(1);
    }

    float height() const { return static_cast<float>(GetParam().height); }
    engine::Image& ready() { return *game.Object("Canvas/Ready").GetComponent<engine::Image>(); }
    FilledBox ReadyBox() {
        const auto boxes =
            ShapesOf<FilledBox>(LayOutCanvases(game.engine(), imgui.fonts()), ready());
        // Fatal assertions need a function returning void, so this helper throws, which GoogleTest
        // reports as a failure of the test.
        if (boxes.size() != 1) {
            throw std::runtime_error("not one box for the Ready button");
        }
        return boxes.front();
    }

    testing_support::ImGuiWithFonts imgui;
    GameRun game;
};

TEST_P(MenuCanvas, TheReadyButtonIsDrawnWhereItsRectangleIsAndWhereAPressFindsIt) {
    const FilledBox box = ReadyBox();
    // The checks below use corner 0 as bottom left, 1 as top left and 2 as top right.
    const std::array<engine::Vector3, 4> corners =
        game.Object("Canvas/Ready").GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(box.box.min.x, corners[0].x, 0.01F);
    EXPECT_NEAR(box.box.max.x, corners[2].x, 0.01F);
    EXPECT_NEAR(box.box.min.y, height() - corners[1].y, 0.01F) << "top edge";
    EXPECT_NEAR(box.box.max.y, height() - corners[0].y, 0.01F) << "bottom edge";

    // The box centre is turned back into engine coordinates for the raycast: on the 720 high
    // screen a drawn y of 500 becomes 220.
    const Vector2 centre{box.box.center().x, height() - box.box.center().y};
    const engine::Graphic* hit = game.engine().System<engine::EventSystem>().Raycast(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Ready");
}

TEST_P(MenuCanvas, PaintingPutsTheReadyButtonsPixelsInItsBox) {
    const FilledBox box = ReadyBox();
    ImDrawList& list = imgui.BeginFrame(static_cast<float>(GetParam().width), height());
    PaintCanvases(game.engine(), list, imgui.fonts());
    ImGui::EndFrame();

    // Vertices carry packed 32-bit colours, so the box's float colour is packed the same way and
    // can be compared exactly.
    const ImU32 green =
        ImGui::ColorConvertFloat4ToU32({box.color.r, box.color.g, box.color.b, box.color.a});
    // The bounds start inside out, so the first matching vertex replaces both of them.
    ImVec2 low{1e9F, 1e9F};
    ImVec2 high{-1e9F, -1e9F};
    int greenVertices = 0;
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        if (vertex.col == green) {
            ++greenVertices;
            low = {std::min(low.x, vertex.pos.x), std::min(low.y, vertex.pos.y)};
            high = {std::max(high.x, vertex.pos.x), std::max(high.y, vertex.pos.y)};
        }
    }
    // A plain rectangle needs only four vertices, so more than four means the corners are rounded.
    // Stopping here also keeps the untouched starting bounds out of the checks below.
    ASSERT_GT(greenVertices, 4) << "a rounded box";
    // Anti-aliasing adds a fringe of under a pixel around the shape.
    EXPECT_NEAR(low.x, box.box.min.x, 1.0F);
    EXPECT_NEAR(low.y, box.box.min.y, 1.0F);
    EXPECT_NEAR(high.x, box.box.max.x, 1.0F);
    EXPECT_NEAR(high.y, box.box.max.y, 1.0F);
    // ImGui stores a clip rectangle as left, top, right, bottom in x, y, z, w, so this holds the
    // left and bottom edges within the screen.
    for (const ImDrawCmd& command : list.CmdBuffer) {
        EXPECT_GE(command.ClipRect.x, 0.0F);
        EXPECT_LE(command.ClipRect.w, height());
    }
}

// Hands out one made-up texture for every sprite, and remembers what was asked for.
class CountingPictures final : public SpritePictures {
public:
    ImTextureID Find(std::string_view sprite) override {
        asked.emplace_back(sprite);
        return kTexture;
    }

    // The value is only compared, never dereferenced, so it need not point at a real texture.
    static inline ImTextureID const kTexture = reinterpret_cast<ImTextureID>(std::uintptr_t{7});
    std::vector<std::string> asked;
};

// The settings' sound switch shows the picture of its state, and the other one once tapped.
TEST_P(MenuCanvas, TheSoundSwitchShowsThePictureOfItsState) {
    game.Tap("Canvas/Settings");
    game.Frames(2);
    const auto& sound =
        *game.Object("Canvas/Settings/Drop Down/Sound").GetComponent<engine::Image>();
    // Each call lays the canvases out afresh, so the same lambda shows the state before and after
    // the tap.
    const auto pictures = [&] {
        return ShapesOf<Picture>(LayOutCanvases(game.engine(), imgui.fonts()), sound);
    };
    // The count is asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(pictures().size(), 1U) << "the drop-down is open";
    EXPECT_EQ(pictures().front().sprite, "SoundOn");
    game.Tap("Canvas/Settings/Drop Down/Sound");
    game.Frames(2);
    ASSERT_EQ(pictures().size(), 1U);
    EXPECT_EQ(pictures().front().sprite, "SoundOff");

    CountingPictures source;
    ImDrawList& list = imgui.BeginFrame(static_cast<float>(GetParam().width), height());
    PaintCanvases(game.engine(), list, imgui.fonts(), &source);
    ImGui::EndFrame();
    // Every sprite gets the same texture, so the draw commands alone can't tell which picture was
    // used. The recorded names show that SoundOff was asked for, and the check below shows that
    // the returned texture reached the list.
    EXPECT_NE(std::find(source.asked.begin(), source.asked.end(), "SoundOff"), source.asked.end());
    const bool drawnWithIt = std::any_of(
        list.CmdBuffer.begin(), list.CmdBuffer.end(),
        [](const ImDrawCmd& command) { return command.TextureId == CountingPictures::kTexture; });
    EXPECT_TRUE(drawnWithIt);
}

// Each TEST_P above runs once per screen, and the last argument ends the test's name with Portrait
// or Landscape instead of an index.
INSTANTIATE_TEST_SUITE_P(Screens, MenuCanvas,
                         ::testing::Values(ScreenShape{"Portrait", 720, 1280},
                                           ScreenShape{"Landscape", 1280, 720}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(UiFontsLoading, MissingFontFilesFallBackToTheBuiltInFontWithALogLine) {
    ImGuiContext* context = ImGui::CreateContext();
    // The capture has to exist before Load runs, or the fallback's log line would be missed.
    engine::LogCapture log;
    const std::optional<UiFonts> fonts = UiFonts::Load(*ImGui::GetIO().Fonts, "/nonexistent/fonts");
    ASSERT_TRUE(fonts.has_value());
    EXPECT_TRUE(fonts->usesDefaultFont());
    EXPECT_TRUE(log.ContainsPart("ImGui's built-in font"));
    EXPECT_GT(fonts->Width("Ring", 26.0F, true), fonts->Width("Ring", 13.0F, true));
    ImGui::DestroyContext(context);
}

TEST(UiFontsLoading, DejaVuComesInSeveralSizesAndTextWidthGrowsWithTheSize) {
    testing_support::ImGuiWithFonts imgui;
    const UiFonts& fonts = imgui.fonts();
    EXPECT_FALSE(fonts.usesDefaultFont());
    EXPECT_NE(fonts.Face(20.0F, false), fonts.Face(100.0F, false));
    EXPECT_NE(fonts.Face(40.0F, false), fonts.Face(40.0F, true));
    // Doubling the size should double the width within two pixels: 250 at size 40 allows 498 to
    // 502 at size 80.
    EXPECT_NEAR(fonts.Width("Doorbell Dash", 80.0F, false),
                2.0F * fonts.Width("Doorbell Dash", 40.0F, false), 2.0F);
    EXPECT_GT(fonts.Width("Dash", 40.0F, true), fonts.Width("Dash", 40.0F, false));
}

}  // namespace

/*
 * Draws world-space text labels as flat text in an ImGui draw list. Each anchor is projected to
 * the screen, and the font size follows from its depth, so labels shrink with distance but always
 * face the viewer upright. The text is then split into lines, measured as a block, shifted by its
 * anchor and drawn line by line. Labels are painted in the order given, with no depth test here
 * against the scene or each other.
 */
#include "app/desktop/render/LabelPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <string_view>

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/TextMesh.h"

namespace desktop {
namespace {

// A line of a label with the defaults is one world unit tall.
constexpr float kWorldUnitsPerFontPoint = 0.1F;
constexpr int kDefaultFontSize = 10;
constexpr float kSmallestPixels = 4.0F;

// The pieces are views into the label's text, so they hold only while that text is unchanged.
// There is always at least one line, and a closing line break adds an empty one: "a\n" gives "a"
// and "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Where the block's top-left sits relative to the anchor point, as fractions of its size.
ImVec2 AnchorShift(engine::TextAnchor anchor) {
    // Reads the anchor as a cell in a three-by-three grid, row by row: value 5 is column 2 of row
    // 1, which shifts the block left by its full width and up by half its height.
    const int index = static_cast<int>(anchor);
    return ImVec2(-0.5F * static_cast<float>(index % 3), -0.5F * static_cast<float>(index / 3));
}

ImU32 ToImColor(engine::Color color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

}  // namespace

void PaintLabels(const std::vector<const engine::TextMesh*>& labels, const ViewMatrices& view,
                 WindowSize screen, ImFont& font, ImDrawList& drawList) {
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    for (const engine::TextMesh* label : labels) {
        if (label->text.empty()) {
            continue;
        }
        const engine::Vector3 anchor = label->transform().position();
        const engine::Vector4 clip =
            view.viewProjection * engine::Vector4{anchor.x, anchor.y, anchor.z, 1.0F};
        // Points at or behind the camera plane have no place on the screen; dividing by w there
        // would blow up or mirror the position.
        if (clip.w <= 1e-3F) {
            continue;
        }
        // How many pixels one world unit covers at the anchor's depth: a projection scale of 1.5,
        // a height of 1000 and a w of 10 give 75.
        const float pixelsPerUnit = view.projection(1, 1) * 0.5F * height / clip.w;
        const int points = label->fontSize > 0 ? label->fontSize : kDefaultFontSize;
        const float fontPixels = label->characterSize * kWorldUnitsPerFontPoint *
                                 static_cast<float>(points) * pixelsPerUnit;
        if (fontPixels < kSmallestPixels) {
            continue;
        }
        const float lineHeight = fontPixels * std::max(label->lineSpacing, 0.0F);
        const std::vector<std::string_view> lines = Lines(label->text);
        float blockWidth = 0.0F;
        for (std::string_view line : lines) {
            blockWidth =
                std::max(blockWidth, font.CalcTextSizeA(fontPixels, FLT_MAX, 0.0F, line.data(),
                                                        line.data() + line.size())
                                         .x);
        }
        const float blockHeight = lineHeight * static_cast<float>(lines.size());
        const ImVec2 shift = AnchorShift(label->anchor);
        // Clip coordinates run from -1 to 1 with y upwards, while ImGui counts pixels down from
        // the top: y / w of 1 lands on row 0 and -1 on the full height.
        const ImVec2 topLeft((clip.x / clip.w * 0.5F + 0.5F) * width + shift.x * blockWidth,
                             (0.5F - clip.y / clip.w * 0.5F) * height + shift.y * blockHeight);
        // The share of a line's spare width that goes on its left: alignment value 0 gives none, 1
        // half and 2 all of it.
        const float alignShare = 0.5F * static_cast<float>(label->alignment);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string_view line = lines[index];
            const float lineWidth = font.CalcTextSizeA(fontPixels, FLT_MAX, 0.0F, line.data(),
                                                       line.data() + line.size())
                                        .x;
            const ImVec2 at(topLeft.x + alignShare * (blockWidth - lineWidth),
                            topLeft.y + lineHeight * static_cast<float>(index));
            // The end pointer is required, as a line's view stops at a line break and not at a
            // terminating zero.
            drawList.AddText(&font, fontPixels, at, ToImColor(label->color), line.data(),
                             line.data() + line.size());
        }
    }
}

}  // namespace desktop

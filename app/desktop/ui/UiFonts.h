#pragma once

// The UI's fonts in ImGui's font atlas: DejaVu Sans and DejaVu Sans Bold, each at a few sizes
// so that large text is drawn from a large face and stays sharp. Without the font files it
// falls back to ImGui's built-in font (with one log line). The faces belong to the atlas and
// live as long as the ImGui context.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/desktop/ui/TextMeasure.h"

struct ImFont;
struct ImFontAtlas;

class UiFonts final : public TextMeasure {
public:
    static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

    // Adds the faces to the atlas and builds it with its RGBA pixels, before the first frame.
    // Null (logged) when the atlas is locked by a frame in progress. A window has it built on
    // another thread while it opens, into an atlas of no context yet (no ImGui context may exist
    // meanwhile: ImGui counts allocations in the current one).
    static std::optional<UiFonts> Load(ImFontAtlas& atlas,
                                       const std::filesystem::path& folder = kDejaVuFolder);

    // The face that draws text of this size best: the smallest at least as large, or the
    // largest there is.
    ImFont* Face(float pixelSize, bool bold) const;
    bool usesDefaultFont() const { return defaultOnly_; }

    float Width(std::string_view text, float pixelSize, bool bold) const override;
    float LineHeight(float pixelSize, bool bold) const override;

private:
    struct Sized {
        ImFont* font;
        float size;
        bool bold;
    };

    std::vector<Sized> faces_;
    bool defaultOnly_ = false;
};

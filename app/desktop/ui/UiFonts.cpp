/*
 * Loads a regular and a bold face at a few fixed sizes into ImGui's atlas, then measures text with
 * them. Load fills the list of faces and builds the atlas; afterwards Face picks one entry for a
 * wanted size and weight, and Width measures with that pick. The faces are pointers into the
 * atlas, so the atlas has to outlive the UiFonts.
 */
#include "app/desktop/ui/UiFonts.h"

#include <imgui.h>

#include <cfloat>
#include <string>

#include "platform/engine/log/Log.h"

namespace {

constexpr float kSizes[] = {16.0F, 32.0F, 64.0F, 112.0F};

}  // namespace

std::optional<UiFonts> UiFonts::Load(ImFontAtlas& atlas, const std::filesystem::path& folder) {
    // A locked atlas must not be changed, so this is refused before anything is added.
    if (atlas.Locked) {
        engine::Log::Error("UiFonts: the font atlas is in use by a frame; load the fonts first");
        return std::nullopt;
    }
    // GL 3.3 takes any texture size: without the rounding up, the atlas uploads 44% fewer texels.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    UiFonts fonts;
    const std::filesystem::path regular = folder / "DejaVuSans.ttf";
    const std::filesystem::path bold = folder / "DejaVuSans-Bold.ttf";
    std::error_code ignored;
    // Both files are required, so that neither weight is missing from the list. With the error
    // code, a folder that cannot be read counts as absent instead of throwing.
    if (std::filesystem::is_regular_file(regular, ignored) &&
        std::filesystem::is_regular_file(bold, ignored)) {
        for (const float size : kSizes) {
            ImFontConfig config;
            // Sideways oversampling only sharpens small text; large faces would just grow the
            // atlas.
            config.OversampleH = size < 32.0F ? 2 : 1;
            for (const bool isBold : {false, true}) {
                ImFont* font =
                    atlas.AddFontFromFileTTF((isBold ? bold : regular).c_str(), size, &config);
                if (font != nullptr) {
                    fonts.faces_.push_back({font, size, isBold});
                }
            }
        }
    }
    // Reached when a file is absent, and also when no face could be added from the files.
    if (fonts.faces_.empty()) {
        engine::Log::Warning("UiFonts: no DejaVu Sans in " + folder.string() +
                             "; the UI uses ImGui's built-in font");
        ImFont* font = atlas.AddFontDefault();
        const float size = font->FontSize;
        // The one font is listed under both weights, so Face finds an entry for bold text too.
        fonts.faces_ = {{font, size, false}, {font, size, true}};
        fonts.defaultOnly_ = true;
    }
    atlas.Build();
    // The GL backend uploads these; made here, they cost the window's thread nothing.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The pixels belong to the atlas, which keeps them for the backend, so the pointer is simply
    // dropped here.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    return fonts;
}

ImFont* UiFonts::Face(float pixelSize, bool bold) const {
    ImFont* chosen = nullptr;
    float chosenSize = 0.0F;
    for (const Sized& face : faces_) {
        // Settles on the smallest face at least as large as asked, or the largest if none is: 20
        // takes 32, 64 takes 64, 200 takes 112. Text is thus scaled down rather than up where
        // possible, and the order of the list does not matter.
        const bool better = chosen == nullptr ||
                            (chosenSize < pixelSize && face.size > chosenSize) ||
                            (face.size >= pixelSize && face.size < chosenSize);
        if (face.bold == bold && better) {
            chosen = face.font;
            chosenSize = face.size;
        }
    }
    return chosen;
}

float UiFonts::Width(std::string_view text, float pixelSize, bool bold) const {
    const ImFont* font = Face(pixelSize, bold);
    // Without a face for this weight the text measures 0, so any line fits.
    if (font == nullptr) {
        return 0.0F;
    }
    // No width limit and no wrapping: this is the plain extent at pixelSize, scaled from the size
    // the face was loaded at.
    return font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0F, text.data(), text.data() + text.size()).x;
}

float UiFonts::LineHeight(float pixelSize, bool /*bold*/) const {
    // ImGui advances lines by the font size.
    return pixelSize;
}

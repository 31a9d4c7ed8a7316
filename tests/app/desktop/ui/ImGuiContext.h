#pragma once

// An ImGui context with the UI fonts loaded, as the window sets it up, for tests that measure
// or draw text without a window.

#include <imgui.h>

#include <stdexcept>

#include "app/desktop/ui/UiFonts.h"

namespace testing_support {

class ImGuiWithFonts {
public:
    ImGuiWithFonts() : context_(ImGui::CreateContext()) {
        ImGui::GetIO().IniFilename = nullptr;
        std::optional<UiFonts> loaded = UiFonts::Load(*ImGui::GetIO().Fonts);
        if (!loaded) {
            throw std::runtime_error("the UI fonts did not load");
        }
        fonts_ = *loaded;
    }
    ~ImGuiWithFonts() { ImGui::DestroyContext(context_); }
    ImGuiWithFonts(const ImGuiWithFonts&) = delete;
    ImGuiWithFonts& operator=(const ImGuiWithFonts&) = delete;

    const UiFonts& fonts() const { return fonts_; }

    // Starts a frame of the given size, whose foreground list the UI can be drawn into.
    ImDrawList& BeginFrame(float width, float height) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {width, height};
        io.DeltaTime = 1.0F / 60.0F;
        ImGui::NewFrame();
        return *ImGui::GetForegroundDrawList();
    }

private:
    ImGuiContext* context_;
    UiFonts fonts_;
};

}  // namespace testing_support

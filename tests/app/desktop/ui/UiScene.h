#pragma once

// A one-scene game with a canvas of UI parts, loaded from a real scene file, and the shapes the
// layout makes of it at any screen size.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/desktop/ui/CanvasLayout.h"
#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/view/ViewSystem.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class UiScene {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit UiScene(std::string_view objects)
        : written_(Write(objects)), engine_({.assetsFolder = assets_.path()}) {
        testing_support::LoadScene(engine_, 0, kFrame);
        Frames(1);
    }

    engine::Engine& engine() { return engine_; }
    engine::Screen& screen() { return engine_.System<engine::ViewSystem>().screen(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Step(kFrame);
        }
    }

    template <class T>
    T& Get(std::string_view path) {
        engine::GameObject* object = engine_.Find(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error("nothing of the asked type at " + std::string(path));
        }
        return *component;
    }

private:
    bool Write(std::string_view objects) {
        engine::RegisterEngineTypes();
        assets_.Write("build.json", R"({"scenes": ["Ui"]})");
        assets_.Write("scenes/Ui.json",
                      std::string(R"({"objects": )") + std::string(objects) + "}");
        return true;
    }

    TempFolder assets_;
    bool written_;
    engine::Engine engine_;
};

// The shapes of one kind drawn for a graphic, in drawing order.
template <class Shape>
std::vector<Shape> ShapesOf(const CanvasFrame& frame, const engine::Graphic& graphic) {
    std::vector<Shape> found;
    for (const UiDrawCommand& command : frame.commands) {
        if (const auto* shape = std::get_if<Shape>(&command); shape && shape->source == &graphic) {
            found.push_back(*shape);
        }
    }
    return found;
}

// The index of the graphic's first shape in the drawing order, or -1.
inline int FirstShapeIndex(const CanvasFrame& frame, const engine::Graphic& graphic) {
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const bool match = std::visit(
            [&graphic](const auto& shape) { return shape.source == &graphic; }, frame.commands[i]);
        if (match) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace testing_support

#pragma once

// EventSystem: lays the canvases out and hands the pointer to the UI, once a frame after the
// input of the frame is in (and lays them out again after LateUpdate, for drawing).
//
// The UI element under the pointer is the topmost graphic that takes the pointer: canvases by
// sortingOrder (equal orders: the one enabled later on top), then hierarchy order within a
// canvas (later siblings and children draw over earlier ones). A press goes to the first
// pointer handler (a button, a slider, a joystick) on the hit object or above it; see
// PointerHandler. Then the 3D scene gets its turn through the world pointer handler.
//
// A key going down this frame clicks the topmost button with that key as its shortcut, when a
// press on the button's centre would reach it (no popup lies over it).
//
// Each frame costs little while the UI stands still: the canvases' contents are listed again
// only when the tree or an active flag changes (CanvasContents), a rectangle is worked out
// again only when what it is made from changed (RectTransform), and the pointer is tested
// again only when it moved, went down or up, or something it could hit changed (GraphicHits).

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/CanvasContents.h"
#include "platform/engine/ui/GraphicHits.h"
#include "platform/engine/ui/PointerHandler.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Engine;
class Graphic;
class InputSystem;

// The pointer as the 3D scene sees it, once a frame.
struct WorldPointer {
    // Screen pixels from the bottom left.
    Vector2 position = Vector2::zero();
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // A UI element is under the pointer this frame.
    bool overUI = false;
    // The press being held (or released this frame) went down on a UI element.
    bool pressOnUI = false;
};

class EventSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Ui;

    using WorldPointerHandler = std::function<void(const WorldPointer&)>;

    explicit EventSystem(Engine& engine);

    // A UI element was under the pointer when this frame's input came in.
    bool IsPointerOverUI() const { return overUI_; }
    // The topmost graphic that takes the pointer at a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint);
    // Every enabled graphic with a rectangle on an enabled canvas, from the bottom up.
    std::vector<Graphic*> GraphicsInDrawOrder();
    void LayOut();

    // Called every frame after the UI has had the pointer, whether or not it was over the UI.
    void SetWorldPointerHandler(WorldPointerHandler handler) { worldPointer_ = std::move(handler); }

    // Called by canvases as they are enabled and disabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    void BeforeUpdate() override;
    void AfterLateUpdate() override;

private:
    // Lists what changed, lays it out and brings the hit test up to date.
    void Settle();
    void LayOutContents();
    // The pointer handler a press at a screen point would reach, or null.
    const CanvasContents::Hittable* HitAt(Vector2 screenPoint);
    PointerHandler* PressTarget();
    void ClickShortcuts(const InputSystem& input);
    // The button's centre, when a press there would reach the button.
    std::optional<Vector2> ReachableCentre(Button& button);
    void Deliver(PointerHandler& target, std::string_view callback,
                 void (PointerHandler::*call)(const PointerEventData&),
                 const PointerEventData& event);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    CanvasContents contents_;
    GraphicHits hits_;
    // Something the pointer could hit changed since the last test of the frame's pointer.
    bool hitsChanged_ = true;
    Vector2 testedAt_ = Vector2::zero();
    // The pointer handler under the pointer at the last test, and whether any graphic was.
    Component* hoverHandler_ = nullptr;
    Ref<Component> pressTarget_;
    PointerEventData press_;
    bool pressOnUI_ = false;
    bool overUI_ = false;
    WorldPointerHandler worldPointer_;
};

}  // namespace engine

/*
 * Runs the UI's share of a frame: it settles the layout and hit test, finds what lies under the
 * pointer, and sends press, drag, release and click to handlers. Shortcut clicks come next, and
 * the world pointer handler last, so that it sees the outcome for the UI. The handler that took a
 * press is remembered across frames and gets the later events of that press, wherever the pointer
 * goes. The layout is done once more after LateUpdate.
 */
#include "platform/engine/ui/EventSystem.h"

#include <exception>
#include <set>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
}

void EventSystem::Add(Canvas& canvas) {
    // Removing first keeps a canvas from being listed twice and moves one that is enabled again to
    // the end, where it draws over others of equal sortingOrder.
    Remove(canvas);
    canvases_.emplace_back(canvas);
    contents_.Invalidate();
}

void EventSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& each) {
        // References whose canvas is gone are swept out along the way.
        return each.get() == nullptr || each.get() == &canvas;
    });
    contents_.Invalidate();
}

void EventSystem::LayOutContents() {
    // The canvases are placed before the rectangles, which lie under them, and rects() lists
    // parents before children, so each rectangle is worked out from a parent that is already up to
    // date.
    for (Canvas* canvas : contents_.roots()) {
        canvas->LayOut();
    }
    for (RectTransform* rect : contents_.rects()) {
        rect->ForceUpdate();
    }
}

void EventSystem::LayOut() {
    contents_.Refresh(canvases_);
    const RectTransform::LayoutPass pass;
    LayOutContents();
}

void EventSystem::Settle() {
    contents_.Refresh(canvases_);
    // The pass has to stay open until the hit test has been updated, since that reads the poses
    // the layout has just produced.
    const RectTransform::LayoutPass pass;
    LayOutContents();
    if (hits_.Update(contents_)) {
        // Only ever set here and cleared in BeforeUpdate. Settle also runs for other hit tests,
        // and Update reports a change just once, so overwriting the flag with a later false would
        // lose it.
        hitsChanged_ = true;
    }
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    contents_.Refresh(canvases_);
    std::vector<Graphic*> order;
    order.reserve(contents_.graphics().size());
    for (const CanvasContents::Hittable& each : contents_.graphics()) {
        order.push_back(each.graphic);
    }
    return order;
}

// The result points into the contents' list and holds only until the next Refresh.
const CanvasContents::Hittable* EventSystem::HitAt(Vector2 screenPoint) {
    Settle();
    const std::optional<std::size_t> hit = hits_.Raycast(screenPoint);
    return hit ? &contents_.graphics()[*hit] : nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    const CanvasContents::Hittable* hit = HitAt(screenPoint);
    return hit != nullptr ? hit->graphic : nullptr;
}

PointerHandler* EventSystem::PressTarget() {
    Component* target = pressTarget_.get();
    if (target == nullptr || !target->isActiveAndEnabled()) {
        // Forgetting the handler ends the press for good: one that is disabled and enabled again
        // midway gets no further events from it.
        pressTarget_.Reset();
        return nullptr;
    }
    return dynamic_cast<PointerHandler*>(target);
}

void EventSystem::Deliver(PointerHandler& target, std::string_view callback,
                          void (PointerHandler::*call)(const PointerEventData&),
                          const PointerEventData& event) {
    // A failing callback is logged with its object's path and goes no further, so the rest of the
    // frame's input is still handled.
    try {
        (target.*call)(event);
    } catch (const std::exception& error) {
        const auto* component = dynamic_cast<const Component*>(&target);
        Log::Error(std::string(error.what()) + " (in " + std::string(callback) + " of " +
                   (component != nullptr ? component->transform().HierarchyPath() : "?") + ")");
    }
}

std::optional<Vector2> EventSystem::ReachableCentre(Button& button) {
    RectTransform* area = button.GetComponent<RectTransform>();
    if (area == nullptr) {
        return std::nullopt;
    }
    Vector2 centre = Vector2::zero();
    for (const Vector3& corner : area->GetWorldCorners()) {
        // A quarter of each corner adds up to their average: x values of 100, 100, 300 and 300
        // give 25 + 25 + 75 + 75 = 200.
        centre = centre + corner.ToVector2() * 0.25F;
    }
    const CanvasContents::Hittable* hit = HitAt(centre);
    if (hit == nullptr || hit->handler != &button) {
        return std::nullopt;
    }
    return centre;
}

void EventSystem::ClickShortcuts(const InputSystem& input) {
    // The pointer's clicks this frame may have shown or hidden buttons.
    contents_.Refresh(canvases_);
    // Listed first: a click may change the UI, and with it the contents' lists.
    std::vector<Button*> pressed;
    const std::vector<Button*>& buttons = contents_.buttons();
    // Runs against draw order, so the topmost button with a given key is tried first.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->shortcut != KeyCode::None && input.GetKeyDown((*it)->shortcut)) {
            pressed.push_back(*it);
        }
    }
    std::set<KeyCode> used;
    for (Button* each : pressed) {
        Button& button = *each;
        const KeyCode key = button.shortcut;
        // Tested at the time of the click, because an earlier click in this loop may have disabled
        // the button. A key is marked used only when a button is reached, so a covered one leaves
        // it to the next below.
        if (used.contains(key) || !button.isActiveAndEnabled() || !button.IsInteractable()) {
            continue;
        }
        if (const std::optional<Vector2> at = ReachableCentre(button)) {
            used.insert(key);
            Deliver(button, "OnUiClick", &PointerHandler::OnUiClick, {*at, *at, Vector2::zero()});
        }
    }
}

void EventSystem::BeforeUpdate() {
    Settle();
    const InputSystem& input = engine_.System<InputSystem>();
    const Vector2 position = input.mousePosition().ToVector2();
    const bool pressed = input.GetMouseButtonDown(0);
    const bool released = input.GetMouseButtonUp(0);
    if (hitsChanged_ || pressed || released || !(position == testedAt_)) {
        const std::optional<std::size_t> hit = hits_.Raycast(position);
        const CanvasContents::Hittable* under = hit ? &contents_.graphics()[*hit] : nullptr;
        overUI_ = under != nullptr;
        hoverHandler_ = under != nullptr ? under->handler : nullptr;
        testedAt_ = position;
        hitsChanged_ = false;
    }
    Component* const handlerUnder = hoverHandler_;

    if (pressed) {
        pressOnUI_ = overUI_;
        pressTarget_ = handlerUnder;
        press_ = {position, position, Vector2::zero()};
        if (PointerHandler* target = PressTarget()) {
            Deliver(*target, "OnUiPointerDown", &PointerHandler::OnUiPointerDown, press_);
        }
    } else if (input.GetMouseButton(0) && !(position == press_.position)) {
        press_.delta = position - press_.position;
        press_.position = position;
        if (PointerHandler* target = PressTarget()) {
            Deliver(*target, "OnUiDrag", &PointerHandler::OnUiDrag, press_);
        }
    }

    if (released) {
        press_.delta = position - press_.position;
        press_.position = position;
        if (PointerHandler* target = PressTarget()) {
            // Releasing away from the pressed handler brings a pointer up but no click. The target
            // is known to be non-null here, so two nulls can't pass as a match.
            const bool overTarget = handlerUnder == pressTarget_.get();
            Deliver(*target, "OnUiPointerUp", &PointerHandler::OnUiPointerUp, press_);
            if (overTarget) {
                Deliver(*target, "OnUiClick", &PointerHandler::OnUiClick, press_);
            }
        }
        pressTarget_.Reset();
    }
    ClickShortcuts(input);

    if (worldPointer_) {
        // pressOnUI_ keeps its value after the release, so it is reported only while the button is
        // held or in the frame it goes up.
        const WorldPointer state{position, input.GetMouseButton(0),
                                 pressed,  released,
                                 overUI_,  pressOnUI_ && (input.GetMouseButton(0) || released)};
        try {
            worldPointer_(state);
        } catch (const std::exception& error) {
            Log::Error(std::string(error.what()) + " (in the world pointer handler)");
        }
    }
}

void EventSystem::AfterLateUpdate() {
    // Only the layout is redone; any change to what the pointer could hit is picked up by the next
    // Settle.
    LayOut();
}

}  // namespace engine

#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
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
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/view/ViewSystem.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
}

void EventSystem::Add(Canvas& canvas) {
    Remove(canvas);
    canvases_.emplace_back(canvas);
}

void EventSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& each) {
        return each.get() == nullptr || each.get() == &canvas;
    });
}

std::vector<Canvas*> EventSystem::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& each : canvases_) {
        Canvas* canvas = each.get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRoot()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void EventSystem::LayOut() {
    const RectTransform::LayoutPass pass;
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        canvas->LayOut();
        for (RectTransform* rect : canvas->gameObject().GetComponentsInChildren<RectTransform>()) {
            rect->ForceUpdate();
        }
    }
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> order;
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        for (Graphic* graphic : canvas->gameObject().GetComponentsInChildren<Graphic>()) {
            if (graphic->isActiveAndEnabled() && graphic->rectTransform() != nullptr) {
                order.push_back(graphic);
            }
        }
    }
    return order;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    const std::vector<Graphic*> order = GraphicsInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->TakesPointer() && RectTransformUtility::RectangleContainsScreenPoint(
                                           *graphic->rectTransform(), screenPoint)) {
            return graphic;
        }
    }
    return nullptr;
}

Component* EventSystem::HandlerAt(const Graphic* hit) const {
    if (hit == nullptr) {
        return nullptr;
    }
    for (const Transform* level = &hit->transform(); level != nullptr; level = level->parent()) {
        for (const auto& component : level->gameObject().components()) {
            if (component->isActiveAndEnabled() &&
                dynamic_cast<PointerHandler*>(component.get()) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

PointerHandler* EventSystem::PressTarget() {
    Component* target = pressTarget_.get();
    if (target == nullptr || !target->isActiveAndEnabled()) {
        pressTarget_.Reset();
        return nullptr;
    }
    return dynamic_cast<PointerHandler*>(target);
}

void EventSystem::Deliver(PointerHandler& target, std::string_view callback,
                          void (PointerHandler::*call)(const PointerEventData&),
                          const PointerEventData& event) {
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
        centre = centre + corner.ToVector2() * 0.25F;
    }
    if (HandlerAt(Raycast(centre)) != &button) {
        return std::nullopt;
    }
    return centre;
}

void EventSystem::ClickShortcuts(const InputSystem& input) {
    std::set<KeyCode> used;
    const std::vector<Canvas*> roots = RootCanvasesInDrawOrder();
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        std::vector<Button*> buttons = (*canvas)->gameObject().GetComponentsInChildren<Button>();
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            Button& button = **it;
            const KeyCode key = button.shortcut;
            if (key == KeyCode::None || used.contains(key) || !input.GetKeyDown(key) ||
                !button.isActiveAndEnabled() || !button.IsInteractable()) {
                continue;
            }
            if (const std::optional<Vector2> at = ReachableCentre(button)) {
                used.insert(key);
                Deliver(button, "OnUiClick", &PointerHandler::OnUiClick,
                        {*at, *at, Vector2::zero()});
            }
        }
    }
}

void EventSystem::BeforeUpdate() {
    LayOut();
    const InputSystem& input = engine_.System<InputSystem>();
    const Vector2 position = input.mousePosition().ToVector2();
    const Graphic* hit = Raycast(position);
    overUI_ = hit != nullptr;

    if (input.GetMouseButtonDown(0)) {
        pressOnUI_ = overUI_;
        pressTarget_ = HandlerAt(hit);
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

    const bool released = input.GetMouseButtonUp(0);
    if (released) {
        press_.delta = position - press_.position;
        press_.position = position;
        if (PointerHandler* target = PressTarget()) {
            const bool overTarget = HandlerAt(hit) == pressTarget_.get();
            Deliver(*target, "OnUiPointerUp", &PointerHandler::OnUiPointerUp, press_);
            if (overTarget) {
                Deliver(*target, "OnUiClick", &PointerHandler::OnUiClick, press_);
            }
        }
        pressTarget_.Reset();
    }
    ClickShortcuts(input);

    if (worldPointer_) {
        const WorldPointer state{position,
                                 input.GetMouseButton(0),
                                 input.GetMouseButtonDown(0),
                                 released,
                                 overUI_,
                                 pressOnUI_ && (input.GetMouseButton(0) || released)};
        try {
            worldPointer_(state);
        } catch (const std::exception& error) {
            Log::Error(std::string(error.what()) + " (in the world pointer handler)");
        }
    }
}

void EventSystem::AfterLateUpdate() {
    LayOut();
}

}  // namespace engine

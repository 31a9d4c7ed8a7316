/*
 * Flattens the object trees under the root canvases into plain lists in draw order, so that layout
 * and hit tests need no tree walk of their own. A refresh first asks whether the recorded versions
 * and sorting orders still match, and does nothing if they do. Otherwise the rebuild sorts the
 * roots and, for each, gathers what its ancestors hand down before walking its objects depth
 * first, all appending to the same lists. Canvas groups are linked by index into one list, so a
 * chain can be followed upward from a graphic.
 */
#include "platform/engine/ui/CanvasContents.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

bool CanvasContents::Current() const {
    if (!valid_ || structureVersion_ != GameObject::structureVersion() ||
        activationVersion_ != GameObject::activationVersion()) {
        return false;
    }
    // sortingOrder is a plain public field whose change moves neither version, so it is compared
    // canvas by canvas. The versions are tested first because a destroyed canvas must not be
    // dereferenced here.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i]->sortingOrder != sortingOrders_[i]) {
            return false;
        }
    }
    return true;
}

void CanvasContents::Refresh(const std::vector<Ref<Canvas>>& canvases) {
    if (!Current()) {
        Rebuild(canvases);
    }
}

void CanvasContents::Rebuild(const std::vector<Ref<Canvas>>& canvases) {
    roots_.clear();
    rects_.clear();
    graphics_.clear();
    groups_.clear();
    buttons_.clear();
    sortingOrders_.clear();
    for (const Ref<Canvas>& each : canvases) {
        Canvas* canvas = each.get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRoot()) {
            roots_.push_back(canvas);
        }
    }
    // The sort is stable, so canvases of equal order keep the order of the given list: A, B, C
    // with orders 1, 0, 1 become B, A, C.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : roots_) {
        sortingOrders_.push_back(canvas->sortingOrder);
        Collect(canvas->gameObject(), AboveCanvas(*canvas));
    }
    structureVersion_ = GameObject::structureVersion();
    activationVersion_ = GameObject::activationVersion();
    valid_ = true;
    // Readers that keep indices into the lists compare this number, so it moves even when the new
    // lists come out equal.
    ++generation_;
}

// What the objects above a root canvas hand down: the nearest pointer handler and the chain of
// canvas groups, which reach past the canvas to the scene's root.
CanvasContents::Above CanvasContents::AboveCanvas(const Canvas& canvas) {
    std::vector<const Transform*> path;
    for (const Transform* level = canvas.transform().parent(); level != nullptr;
         level = level->parent()) {
        path.push_back(level);
    }
    Above above;
    // Goes from the outermost ancestor down, so each group links to one already listed and the
    // nearest ends up in above.group. Disabled groups are listed too; GraphicHits tests the flag
    // when it follows the chain.
    for (auto level = path.rbegin(); level != path.rend(); ++level) {
        for (const auto& component : (*level)->gameObject().components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                groups_.push_back({group, above.group});
                above.group = groups_.size() - 1;
            }
        }
    }
    for (const Transform* level : path) {
        for (const auto& component : level->gameObject().components()) {
            if (dynamic_cast<PointerHandler*>(component.get()) != nullptr &&
                component->isActiveAndEnabled()) {
                above.handler = component.get();
                return above;
            }
        }
    }
    return above;
}

// above is passed by value, so what one child adds to it doesn't reach its siblings.
void CanvasContents::Collect(GameObject& object, Above above) {
    if (!object.activeInHierarchy()) {
        return;
    }
    RectTransform* rect = nullptr;
    Component* handler = nullptr;
    // The object's handler, groups and rectangle must all be known before its graphics are
    // recorded, whatever order the components are in, hence two passes.
    for (const auto& component : object.components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            groups_.push_back({group, above.group});
            above.group = groups_.size() - 1;
        }
        if (handler == nullptr && dynamic_cast<PointerHandler*>(component.get()) != nullptr &&
            component->isActiveAndEnabled()) {
            handler = component.get();
        }
        if (auto* found = dynamic_cast<RectTransform*>(component.get())) {
            rect = rect != nullptr ? rect : found;
            rects_.push_back(found);
        }
    }
    if (handler != nullptr) {
        above.handler = handler;
    }
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic != nullptr && rect != nullptr && graphic->isActiveAndEnabled()) {
            graphics_.push_back({graphic, rect, above.handler, above.group});
        }
        if (auto* button = dynamic_cast<Button*>(component.get())) {
            buttons_.push_back(button);
        }
    }
    // Children come after the object's own entries, which puts parent rectangles before child ones
    // and makes a higher graphic index mean nearer the top.
    for (Transform* child : object.transform().children()) {
        Collect(child->gameObject(), above);
    }
}

}  // namespace engine

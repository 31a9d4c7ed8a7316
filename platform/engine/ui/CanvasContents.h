#pragma once

// CanvasContents: what the enabled root canvases hold, in draw order (canvases by sortingOrder,
// then hierarchy order): their rectangles, parents before children; their enabled graphics
// with a rectangle, each with the pointer handler a press on it goes to and the canvas groups
// above it; their buttons. Walking the tree and testing each component's type is what costs,
// so the lists are made again only when the tree (components, parents, sibling order,
// destruction), an active or enabled flag, the set of canvases or a canvas's sortingOrder has
// changed. The pointers stay valid until the next Refresh.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;

class CanvasContents {
public:
    static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

    struct Hittable {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        // The first enabled pointer handler on the graphic's object or above it, or null.
        Component* handler = nullptr;
        // The nearest canvas group on the object or above it, in groups().
        std::size_t group = kNoGroup;
    };
    struct GroupLink {
        const CanvasGroup* group = nullptr;
        std::size_t above = kNoGroup;
    };

    // Makes the lists again when something they depend on has changed.
    void Refresh(const std::vector<Ref<Canvas>>& canvases);
    // The set of canvases changed (one was enabled or disabled).
    void Invalidate() { valid_ = false; }
    // Goes up each time the lists are made again.
    std::uint64_t generation() const { return generation_; }

    const std::vector<Canvas*>& roots() const { return roots_; }
    const std::vector<RectTransform*>& rects() const { return rects_; }
    const std::vector<Hittable>& graphics() const { return graphics_; }
    const std::vector<GroupLink>& groups() const { return groups_; }
    const std::vector<Button*>& buttons() const { return buttons_; }

private:
    struct Above {
        Component* handler = nullptr;
        std::size_t group = kNoGroup;
    };

    bool Current() const;
    void Rebuild(const std::vector<Ref<Canvas>>& canvases);
    Above AboveCanvas(const Canvas& canvas);
    void Collect(GameObject& object, Above above);

    bool valid_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t activationVersion_ = 0;
    std::vector<int> sortingOrders_;
    std::vector<Canvas*> roots_;
    std::vector<RectTransform*> rects_;
    std::vector<Hittable> graphics_;
    std::vector<GroupLink> groups_;
    std::vector<Button*> buttons_;
};

}  // namespace engine

/*
 * Keeps the enabled cameras as Refs in the order they were added. A Ref may have become null, so
 * lookups skip such entries, and Add and Remove sweep them out.
 */
#include "platform/engine/view/ViewSystem.h"

#include <algorithm>

#include "platform/engine/view/Camera.h"

namespace engine {

ViewSystem::ViewSystem(Engine& /*engine*/) {
}

Camera* ViewSystem::mainCamera() const {
    for (const Ref<Camera>& each : enabled_) {
        Camera* camera = each.get();
        if (camera != nullptr && camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> ViewSystem::cameras() const {
    std::vector<Camera*> found;
    for (const Ref<Camera>& each : enabled_) {
        if (Camera* camera = each.get()) {
            found.push_back(camera);
        }
    }
    // Stable, so cameras of equal depth keep the order they were enabled in.
    std::stable_sort(found.begin(), found.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

void ViewSystem::Add(Camera& camera) {
    // Keeps a camera from being listed twice; adding it again moves it to the end.
    Remove(camera);
    enabled_.emplace_back(camera);
}

void ViewSystem::Remove(Camera& camera) {
    std::erase_if(enabled_, [&camera](const Ref<Camera>& each) {
        return each.get() == nullptr || each.get() == &camera;
    });
}

}  // namespace engine

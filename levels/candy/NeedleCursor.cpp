/*
 * Places an image under the held pointer while the candy level is in play, and hides it the rest
 * of the time. Start reports missing parts once; LateUpdate looks them up again each frame and
 * returns quietly without them, which keeps the log from filling. Nothing is remembered between
 * frames: the needle's visibility follows from the game state, the button and the pointer
 * conversion.
 */
#include "levels/candy/NeedleCursor.h"

#include "levels/candy/GameManager.h"
#include "levels/common/GameState.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace {

// Null for an object without a parent and for a parent without a rectangle alike, so callers need
// a single test.
engine::RectTransform* ParentRect(engine::Transform& self) {
    engine::Transform* parent = self.parent();
    return parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void NeedleCursor::Start() {
    if (GetComponent<engine::Image>() == nullptr || ParentRect(transform()) == nullptr ||
        GetComponent<engine::RectTransform>() == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": NeedleCursor needs an image and a rectangle under a rectangle");
    }
}

void NeedleCursor::LateUpdate() {
    engine::Image* needle = GetComponent<engine::Image>();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* area = ParentRect(transform());
    if (needle == nullptr || rect == nullptr || area == nullptr) {
        return;
    }
    const Candy_::GameManager* level = Candy_::GameManager::Instance();
    engine::Vector2 local;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // The conversion stands last and runs only when the earlier tests hold, so `local` may be used
    // only where `carving` is true.
    const bool carving = level != nullptr && level->gameState == GameState::Play &&
                         engine::Input::GetMouseButton(0) &&
                         engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                             *area, {pointer.x, pointer.y}, nullptr, local);
    if (carving) {
        rect->anchoredPosition = local;
    }
    // Set only on a change, so a steady frame leaves the image alone.
    if (needle->enabled() != carving) {
        needle->SetEnabled(carving);
    }
}

/*
 * Forwards each static query to the InputSystem of the current engine. The engine is looked up
 * anew on each call and nothing is cached here, so answers follow whichever engine is current.
 * Without one, a query logs an error and returns an idle value: false, zero or a default Touch.
 */
#include "platform/engine/input/Input.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"

namespace engine {
namespace {

// Returns null when there is no current engine, so each caller has to test the result before using
// it. The error is logged on every such call, not just the first.
const InputSystem* Current() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Input: no engine is running on this thread");
        return nullptr;
    }
    return &engine->System<InputSystem>();
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = Current();
    // The null test must come first: && then skips the call when there is no system to ask. The
    // other bool queries rely on the same order.
    return input != nullptr && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    const InputSystem* input = Current();
    return input != nullptr && input->GetMouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = Current();
    return input != nullptr && input->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    const InputSystem* input = Current();
    return input != nullptr ? input->mousePosition() : Vector3::zero();
}

int Input::touchCount() {
    const InputSystem* input = Current();
    return input != nullptr ? input->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* input = Current();
    // Without an engine touchCount() is 0, so a loop over the touches does not get here; a direct
    // call receives a default Touch.
    return input != nullptr ? input->GetTouch(index) : Touch{};
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = Current();
    return input != nullptr && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = Current();
    return input != nullptr && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = Current();
    return input != nullptr && input->GetKeyUp(key);
}

float Input::GetAxis(std::string_view axis) {
    const InputSystem* input = Current();
    return input != nullptr ? input->GetAxis(axis) : 0.0F;
}

float Input::GetAxisRaw(std::string_view axis) {
    const InputSystem* input = Current();
    return input != nullptr ? input->GetAxisRaw(axis) : 0.0F;
}

}  // namespace engine

/*
 * Queues injected events, then turns them into one consistent state per frame. BeforeUpdate
 * snapshots the old state, applies events until one has to wait, settles the touch phases and
 * eases the axes; the queries then compare the snapshot with the present state. Mouse button 0 is
 * held if either the mouse or the pointer finger holds it, so the press and release code for both
 * must agree on when its visible state flips.
 */
#include "platform/engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

// The keyboard axes of the mobile engines' default input settings.
constexpr float kAxisSensitivity = 3.0F;
constexpr float kAxisGravity = 3.0F;

// The key code itself is the bit index. Bitset test() and set() throw for an index of 512 or more,
// so keys from outside go through ValidKey first.
constexpr std::size_t Slot(KeyCode key) {
    return static_cast<std::size_t>(key);
}

std::string Describe(Vector2 position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
}

// --- Injection ---------------------------------------------------------------------------

void InputSystem::PressPointer(Vector2 position, int button) {
    // Checked before queuing because ApplyPointerPress uses the button as an array index without
    // testing it again.
    if (ValidButton(button, "PressPointer") && ValidPosition(position, "PressPointer")) {
        queue_.push_back({EventKind::PointerPress, button, position});
    }
}

void InputSystem::MovePointer(Vector2 position) {
    if (ValidPosition(position, "MovePointer")) {
        queue_.push_back({EventKind::PointerMove, 0, position});
    }
}

void InputSystem::ReleasePointer(int button) {
    if (ValidButton(button, "ReleasePointer")) {
        // A release carries no position; the pointer stays where the last event put it.
        queue_.push_back({EventKind::PointerRelease, button, {}});
    }
}

void InputSystem::PressKey(KeyCode key) {
    if (ValidKey(key, "PressKey")) {
        queue_.push_back({EventKind::KeyPress, static_cast<int>(key), {}});
    }
}

void InputSystem::ReleaseKey(KeyCode key) {
    if (ValidKey(key, "ReleaseKey")) {
        queue_.push_back({EventKind::KeyRelease, static_cast<int>(key), {}});
    }
}

void InputSystem::BeginTouch(int fingerId, Vector2 position) {
    if (ValidPosition(position, "BeginTouch")) {
        queue_.push_back({EventKind::TouchBegin, fingerId, position});
    }
}

void InputSystem::MoveTouch(int fingerId, Vector2 position) {
    if (ValidPosition(position, "MoveTouch")) {
        queue_.push_back({EventKind::TouchMove, fingerId, position});
    }
}

void InputSystem::EndTouch(int fingerId) {
    // Any finger id is accepted here. Whether that finger is down can only be known once the
    // events ahead of it have been applied, so ApplyTouchEnd decides.
    queue_.push_back({EventKind::TouchEnd, fingerId, {}});
}

bool InputSystem::ValidButton(int button, std::string_view call) {
    if (button >= 0 && button < kMouseButtons) {
        return true;
    }
    Log::Error("InputSystem::" + std::string(call) + ": there is no mouse button " +
               std::to_string(button) + " (0 to 2)");
    return false;
}

bool InputSystem::ValidPosition(Vector2 position, std::string_view call) {
    // A NaN or infinity would carry on into mousePosition and the touch deltas.
    if (std::isfinite(position.x) && std::isfinite(position.y)) {
        return true;
    }
    Log::Error("InputSystem::" + std::string(call) + ": the position is not a finite point");
    return false;
}

bool InputSystem::ValidKey(KeyCode key, std::string_view call) {
    if (IsKnownKey(key)) {
        return true;
    }
    Log::Error("InputSystem::" + std::string(call) + ": " + std::to_string(static_cast<int>(key)) +
               " is not a known key code");
    return false;
}

// --- The frame ---------------------------------------------------------------------------

void InputSystem::BeforeUpdate() {
    // The snapshot has to come before any event, or presses would not show as changes. An event is
    // popped only after Apply accepts it. With a press and release of button 0 queued together,
    // the press is applied and the release stays at the front; the next frame applies it, giving
    // one frame of Down and then one of Up.
    StartFrame();
    while (!queue_.empty() && Apply(queue_.front())) {
        queue_.pop_front();
    }
    FinishFrame();
    // Runs after the events so the axes follow this frame's keys. Unscaled time keeps the easing
    // independent of the game's time scale.
    EaseAxes(engine_.time().unscaledDeltaTime());
}

void InputSystem::StartFrame() {
    // A lifted finger stays listed for the frame in which it ended so that game code can see the
    // Ended phase. It must go before the loop below, which would otherwise mark it Stationary and
    // bring it back as a finger that is down.
    std::erase_if(touches_,
                  [](const Finger& finger) { return finger.touch.phase == TouchPhase::Ended; });
    for (Finger& finger : touches_) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.frameStart = finger.touch.position;
    }
    for (int button = 0; button < kMouseButtons; ++button) {
        // Stores the combined mouse and touch state, so handing button 0 from one to the other
        // does not look like a release.
        buttonsBefore_[static_cast<std::size_t>(button)] = ButtonHeldNow(button);
    }
    buttonChanged_ = {};
    keysBefore_ = keys_;
    keyChanged_.reset();
    fingersChanged_.clear();
}

void InputSystem::FinishFrame() {
    for (Finger& finger : touches_) {
        // Covers all moves of the frame together: from (10, 10) through (14, 10) to (20, 10) gives
        // a delta of (10, 0).
        finger.touch.deltaPosition = finger.touch.position - finger.frameStart;
        // Began and Ended keep their phase even if the finger also moved. A finger that moved and
        // came back to its starting point stays Stationary.
        if (finger.touch.phase == TouchPhase::Stationary &&
            !(finger.touch.position == finger.frameStart)) {
            finger.touch.phase = TouchPhase::Moved;
        }
    }
}

// True means the event is finished with, including when it was ignored with a warning; false
// leaves it at the front of the queue.
bool InputSystem::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::PointerPress:
            return ApplyPointerPress(event);
        case EventKind::PointerMove:
            // Moves do not wait, so several in one frame collapse into the last position.
            mousePosition_ = event.position;
            return true;
        case EventKind::PointerRelease:
            return ApplyPointerRelease(event);
        case EventKind::KeyPress:
            return ApplyKey(event, true);
        case EventKind::KeyRelease:
            return ApplyKey(event, false);
        case EventKind::TouchBegin:
            return ApplyTouchBegin(event);
        case EventKind::TouchMove:
            return ApplyTouchMove(event);
        case EventKind::TouchEnd:
            return ApplyTouchEnd(event);
    }
    return true;
}

bool InputSystem::ApplyPointerPress(const Event& event) {
    const auto button = static_cast<std::size_t>(event.which);
    if (mouseHeld_[button]) {
        Log::Warning("InputSystem: mouse button " + std::to_string(event.which) +
                     " pressed again while held; taken as a move to " + Describe(event.position));
        mousePosition_ = event.position;
        return true;
    }
    // Only a visible change counts against the limit of one per frame. If a finger already holds
    // button 0, a mouse press changes nothing that GetMouseButton shows and can be applied at
    // once.
    const bool flips = !ButtonHeldNow(event.which);
    // Returns before touching any state, because the same event will be applied again from the
    // start next frame. The other Apply methods keep this order too.
    if (flips && buttonChanged_[button]) {
        return false;
    }
    mouseHeld_[button] = true;
    mousePosition_ = event.position;
    buttonChanged_[button] = buttonChanged_[button] || flips;
    return true;
}

bool InputSystem::ApplyPointerRelease(const Event& event) {
    const auto button = static_cast<std::size_t>(event.which);
    if (!mouseHeld_[button]) {
        Log::Warning("InputSystem: mouse button " + std::to_string(event.which) +
                     " released while not held; ignored");
        return true;
    }
    // While a finger holds the pointer, button 0 stays down after the mouse lets go, so this
    // release is not a flip.
    const bool stillHeldByTouch = event.which == 0 && pointerFinger_.has_value();
    const bool flips = !stillHeldByTouch;
    if (flips && buttonChanged_[button]) {
        return false;
    }
    mouseHeld_[button] = false;
    buttonChanged_[button] = buttonChanged_[button] || flips;
    return true;
}

bool InputSystem::ApplyKey(const Event& event, bool pressed) {
    const auto slot = static_cast<std::size_t>(event.which);
    // This also drops a release of a key that is not held, without a warning.
    if (keys_.test(slot) == pressed) {
        // Keyboards repeat presses while a key is held.
        return true;
    }
    if (keyChanged_.test(slot)) {
        return false;
    }
    keys_.set(slot, pressed);
    keyChanged_.set(slot);
    return true;
}

bool InputSystem::ApplyTouchBegin(const Event& event) {
    if (ActiveFinger(event.which) != nullptr) {
        Log::Warning("InputSystem: finger " + std::to_string(event.which) +
                     " touched down while already down; ignored");
        return true;
    }
    // The same finger lifted earlier in this frame. Waiting lets game code see Ended before the
    // new Began, and keeps two entries with one id out of the list.
    if (FingerChangedThisFrame(event.which)) {
        return false;
    }
    // A finger already down does not inherit the pointer. If finger 1 holds it, finger 2 joins and
    // finger 1 lifts, the pointer stays free until another finger touches down.
    const bool takesPointer = !pointerFinger_.has_value();
    const bool flips = takesPointer && !ButtonHeldNow(0);
    if (flips && buttonChanged_[0]) {
        return false;
    }
    Touch touch;
    touch.fingerId = event.which;
    touch.position = event.position;
    touch.phase = TouchPhase::Began;
    // The frame start is the touchdown point, so a new finger's delta counts only movement since
    // it landed.
    touches_.push_back({touch, event.position});
    fingersChanged_.push_back(event.which);
    if (takesPointer) {
        pointerFinger_ = event.which;
        mousePosition_ = event.position;
    }
    buttonChanged_[0] = buttonChanged_[0] || flips;
    return true;
}

bool InputSystem::ApplyTouchMove(const Event& event) {
    Finger* finger = ActiveFinger(event.which);
    if (finger == nullptr) {
        Log::Warning("InputSystem: finger " + std::to_string(event.which) +
                     " moved while not down; ignored");
        return true;
    }
    // The phase is left alone; FinishFrame compares positions once all moves are in.
    finger->touch.position = event.position;
    if (pointerFinger_ == event.which) {
        mousePosition_ = event.position;
    }
    return true;
}

bool InputSystem::ApplyTouchEnd(const Event& event) {
    Finger* finger = ActiveFinger(event.which);
    if (finger == nullptr) {
        Log::Warning("InputSystem: finger " + std::to_string(event.which) +
                     " lifted while not down; ignored");
        return true;
    }
    // A finger that began this frame must show Began for a whole frame before it can end.
    if (FingerChangedThisFrame(event.which)) {
        return false;
    }
    const bool holdsPointer = pointerFinger_ == event.which;
    // Lifting the pointer finger releases button 0 only if the mouse is not holding it as well.
    const bool flips = holdsPointer && !mouseHeld_[0];
    if (flips && buttonChanged_[0]) {
        return false;
    }
    finger->touch.phase = TouchPhase::Ended;
    fingersChanged_.push_back(event.which);
    if (holdsPointer) {
        pointerFinger_.reset();
    }
    buttonChanged_[0] = buttonChanged_[0] || flips;
    return true;
}

// Skips ended fingers, which remain in the list until the next StartFrame. The returned pointer
// refers into touches_, so it is valid only until that vector changes.
InputSystem::Finger* InputSystem::ActiveFinger(int fingerId) {
    for (Finger& finger : touches_) {
        if (finger.touch.fingerId == fingerId && finger.touch.phase != TouchPhase::Ended) {
            return &finger;
        }
    }
    return nullptr;
}

bool InputSystem::FingerChangedThisFrame(int fingerId) const {
    return std::find(fingersChanged_.begin(), fingersChanged_.end(), fingerId) !=
           fingersChanged_.end();
}

// --- Queries -----------------------------------------------------------------------------

bool InputSystem::ButtonHeldNow(int button) const {
    // The index is not checked here; callers validate the button first.
    const bool mouse = mouseHeld_[static_cast<std::size_t>(button)];
    return button == 0 ? mouse || pointerFinger_.has_value() : mouse;
}

bool InputSystem::GetMouseButton(int button) const {
    return ValidButton(button, "GetMouseButton") && ButtonHeldNow(button);
}

bool InputSystem::GetMouseButtonDown(int button) const {
    // Compares the start of the frame with its end. This misses no press, because a button flips
    // at most once per frame.
    return ValidButton(button, "GetMouseButtonDown") &&
           !buttonsBefore_[static_cast<std::size_t>(button)] && ButtonHeldNow(button);
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return ValidButton(button, "GetMouseButtonUp") &&
           buttonsBefore_[static_cast<std::size_t>(button)] && !ButtonHeldNow(button);
}

Touch InputSystem::GetTouch(int index) const {
    // The count includes fingers that ended this frame, so a lifted finger can still be read here
    // once.
    if (index < 0 || index >= touchCount()) {
        Log::Error("InputSystem::GetTouch: no touch " + std::to_string(index) + " (there are " +
                   std::to_string(touchCount()) + ")");
        return {};
    }
    return touches_[static_cast<std::size_t>(index)].touch;
}

bool InputSystem::GetKey(KeyCode key) const {
    // ValidKey has to stay on the left so that an unknown code is turned away before it is used as
    // a bit index.
    return ValidKey(key, "GetKey") && keys_.test(Slot(key));
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return ValidKey(key, "GetKeyDown") && keys_.test(Slot(key)) && !keysBefore_.test(Slot(key));
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return ValidKey(key, "GetKeyUp") && !keys_.test(Slot(key)) && keysBefore_.test(Slot(key));
}

// --- Axes --------------------------------------------------------------------------------

std::optional<int> InputSystem::AxisIndex(std::string_view axis) const {
    if (axis == "Horizontal") {
        return 0;
    }
    if (axis == "Vertical") {
        return 1;
    }
    // insert reports true only the first time a name is added, so a misspelled axis polled every
    // frame logs one error. The match is case-sensitive: "horizontal" is reported.
    if (reportedAxes_.insert(std::string(axis)).second) {
        Log::Error("Input axis \"" + std::string(axis) +
                   "\" is not set up; the axes are \"Horizontal\" and \"Vertical\"");
    }
    return std::nullopt;
}

float InputSystem::RawAxis(int axis) const {
    const auto held = [this](KeyCode a, KeyCode b) {
        return keys_.test(Slot(a)) || keys_.test(Slot(b));
    };
    const bool positive =
        axis == 0 ? held(KeyCode::D, KeyCode::RightArrow) : held(KeyCode::W, KeyCode::UpArrow);
    const bool negative =
        axis == 0 ? held(KeyCode::A, KeyCode::LeftArrow) : held(KeyCode::S, KeyCode::DownArrow);
    // Opposite keys cancel out: with A and D both held this is 1 - 1 = 0.
    return (positive ? 1.0F : 0.0F) - (negative ? 1.0F : 0.0F);
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    const std::optional<int> index = AxisIndex(axis);
    return index ? RawAxis(*index) : 0.0F;
}

float InputSystem::GetAxis(std::string_view axis) const {
    const std::optional<int> index = AxisIndex(axis);
    // Reads the value eased in BeforeUpdate, so repeated calls within a frame agree.
    return index ? axes_[static_cast<std::size_t>(*index)] : 0.0F;
}

void InputSystem::EaseAxes(float seconds) {
    for (int axis = 0; axis < 2; ++axis) {
        float& value = axes_[static_cast<std::size_t>(axis)];
        const float target = RawAxis(axis);
        if (target == 0.0F) {
            // At 0.1 seconds a frame the step is 3 * 0.1 = 0.3, so a released axis goes 1.0, 0.7,
            // 0.4, 0.1 and then stops at 0.
            value = Mathf::MoveTowards(value, 0.0F, kAxisGravity * seconds);
            continue;
        }
        // Without this reset a reversal would first have to ease back through the old side. At 0.8
        // with the opposite key held, a 0.1 second frame gives -0.3 instead of 0.5.
        if (value != 0.0F && Mathf::Sign(value) != Mathf::Sign(target)) {
            value = 0.0F;
        }
        value = Mathf::MoveTowards(value, target, kAxisSensitivity * seconds);
    }
}

}  // namespace engine

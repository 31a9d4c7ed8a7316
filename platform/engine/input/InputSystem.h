#pragma once

// InputSystem: the pointer, touches and keys as the current frame sees them, fed by whatever
// drives the game (a desktop frontend, a test, a bot) through the injection calls.
//
// Injected events wait in a queue and are applied in order at the start of the next frame,
// before any Update, so "pressed this frame" holds for exactly one frame. A button, key or
// finger changes at most once per frame: an event that would change one a second time (a
// press and its release injected between two frames) waits for the next frame, and so does
// everything queued after it.
//
// The pointer is mouse button 0 or the primary touch: the first finger that touches while no
// finger holds the pointer, until it lifts. Positions are pixels from the bottom left.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Engine;

class InputSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Input;

    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Engine& engine);

    // --- Injection ---
    void PressPointer(Vector2 position, int button = 0);
    void MovePointer(Vector2 position);
    void ReleasePointer(int button = 0);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    std::size_t pendingEvents() const { return queue_.size(); }

    // --- The current frame ---
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return Vector3::FromVector2(mousePosition_); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // In the order the fingers touched down.
    Touch GetTouch(int index) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows): -1, 0 or 1.
    float GetAxisRaw(std::string_view axis) const;
    // The same, eased towards the keys at 3 units a second and back to 0 at the same rate;
    // reversing jumps through 0 first.
    float GetAxis(std::string_view axis) const;

    void BeforeUpdate() override;

private:
    enum class EventKind : std::uint8_t {
        PointerPress,
        PointerMove,
        PointerRelease,
        KeyPress,
        KeyRelease,
        TouchBegin,
        TouchMove,
        TouchEnd,
    };
    struct Event {
        EventKind kind;
        // The button, the key or the finger.
        int which;
        Vector2 position;
    };
    struct Finger {
        Touch touch;
        Vector2 frameStart;
    };
    static constexpr std::size_t kKeySlots = 512;
    using KeySet = std::bitset<kKeySlots>;

    void StartFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyPointerPress(const Event& event);
    bool ApplyPointerRelease(const Event& event);
    bool ApplyKey(const Event& event, bool pressed);
    bool ApplyTouchBegin(const Event& event);
    bool ApplyTouchMove(const Event& event);
    bool ApplyTouchEnd(const Event& event);
    void FinishFrame();
    void EaseAxes(float seconds);

    bool ButtonHeldNow(int button) const;
    // False, with a log line, for a button the pointer does not have.
    static bool ValidButton(int button, std::string_view call);
    static bool ValidPosition(Vector2 position, std::string_view call);
    static bool ValidKey(KeyCode key, std::string_view call);
    Finger* ActiveFinger(int fingerId);
    bool FingerChangedThisFrame(int fingerId) const;
    std::optional<int> AxisIndex(std::string_view axis) const;
    float RawAxis(int axis) const;

    Engine& engine_;
    std::deque<Event> queue_;

    std::array<bool, kMouseButtons> mouseHeld_{};
    Vector2 mousePosition_ = Vector2::zero();
    std::vector<Finger> touches_;
    std::optional<int> pointerFinger_;
    KeySet keys_;

    // What the previous frame ended with, and what changed in this one.
    std::array<bool, kMouseButtons> buttonsBefore_{};
    std::array<bool, kMouseButtons> buttonChanged_{};
    KeySet keysBefore_;
    KeySet keyChanged_;
    std::vector<int> fingersChanged_;

    std::array<float, 2> axes_{};
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine

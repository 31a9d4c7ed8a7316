#pragma once

// One of the ad client's listener lists. The ad network raises it on its own thread while the
// main loop may add or remove listeners, so the list is copy-on-write: a raise calls the
// listeners present when it began, and a listener removed meanwhile may still get that one
// call. Code listeners run on the network's thread and must be safe there. Calls bound with
// the scene reach game components, which live on the main loop: a raise queues them there.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/core/BoundEvent.h"

namespace engine {
class FieldVisitor;
}

class AdEventList {
public:
    using ListenerId = std::uint64_t;
    // Hands the scene's calls to the main loop.
    using MainLoopPost = std::function<void(std::function<void()>)>;

    AdEventList();
    AdEventList(const AdEventList&) = delete;
    AdEventList& operator=(const AdEventList&) = delete;

    // Any thread.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);

    // What the network's listeners keep: it outlives the list's owner.
    class Raiser {
    public:
        Raiser() = default;
        // Any thread; nothing for a raiser of no list.
        void Raise(const MainLoopPost& post) const;

    private:
        friend class AdEventList;
        struct Shared;
        explicit Raiser(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        std::shared_ptr<Shared> shared_;
    };
    Raiser raiser() const { return Raiser(shared_); }

    // The scene's calls, as a button's "calls" (main thread, while the scene is built).
    void Fields(engine::FieldVisitor& visitor);

private:
    std::shared_ptr<Raiser::Shared> shared_;
};

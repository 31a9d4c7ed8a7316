#pragma once

// Delayed and repeating calls of a component's operations by name, on game time. The queue owns
// its entries and holds only the target's id: a call whose target is gone is dropped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/ObjectId.h"

namespace engine {

class DelayedCalls {
public:
    using Dispatch = std::function<void(ObjectId target, const std::string& operation)>;

    // A non-positive interval makes a one-time call.
    void Schedule(ObjectId target, std::string operation, double dueTime, double interval);
    void Cancel(ObjectId target, std::string_view operation);
    void CancelAll(ObjectId target);
    bool IsPending(ObjectId target, std::string_view operation) const;
    bool IsPending(ObjectId target) const;
    std::size_t size() const { return calls_.size(); }

    // Runs every call due at `now`, in due order (ties in the order they were made). Calls made
    // while running wait for the next pass.
    void RunDue(double now, const Dispatch& dispatch);

private:
    struct Call {
        ObjectId target;
        std::string operation;
        double dueTime = 0.0;
        double interval = 0.0;
        std::uint64_t sequence = 0;
        bool cancelled = false;
    };

    std::vector<Call> calls_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine

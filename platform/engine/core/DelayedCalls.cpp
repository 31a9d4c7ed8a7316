/*
 * Keeps calls in one unsorted list and runs the due ones in time order, handing each to the
 * caller's dispatch. Cancelling only sets a flag; entries are erased at the end of RunDue, so a
 * dispatched call may cancel or schedule others without upsetting the pass.
 */
#include "platform/engine/core/DelayedCalls.h"

#include <algorithm>

namespace engine {
namespace {

// Lets a call run when summed frame times fall a hair short of its due time.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void DelayedCalls::Schedule(ObjectId target, std::string operation, double dueTime,
                            double interval) {
    calls_.push_back(Call{target, std::move(operation), dueTime, interval, nextSequence_++, false});
}

void DelayedCalls::Cancel(ObjectId target, std::string_view operation) {
    for (Call& call : calls_) {
        if (call.target == target && call.operation == operation) {
            call.cancelled = true;
        }
    }
}

void DelayedCalls::CancelAll(ObjectId target) {
    for (Call& call : calls_) {
        if (call.target == target) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::IsPending(ObjectId target, std::string_view operation) const {
    return std::ranges::any_of(calls_, [&](const Call& call) {
        return !call.cancelled && call.target == target && call.operation == operation;
    });
}

bool DelayedCalls::IsPending(ObjectId target) const {
    return std::ranges::any_of(
        calls_, [&](const Call& call) { return !call.cancelled && call.target == target; });
}

void DelayedCalls::RunDue(double now, const Dispatch& dispatch) {
    struct Due {
        double time;
        std::uint64_t sequence;
    };
    std::vector<Due> due;
    for (const Call& call : calls_) {
        if (!call.cancelled && call.dueTime <= now + kTimeTolerance) {
            due.push_back({call.dueTime, call.sequence});
        }
    }
    std::ranges::sort(due, [](const Due& a, const Due& b) {
        return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
    });
    for (const Due& entry : due) {
        // Look the call up again: an earlier call may have cancelled it or added others.
        auto it = std::ranges::find(calls_, entry.sequence, &Call::sequence);
        if (it == calls_.end() || it->cancelled) {
            continue;
        }
        // Copied, since dispatch may schedule calls and the growing vector would leave `it`
        // dangling.
        const ObjectId target = it->target;
        const std::string operation = it->operation;
        if (it->interval > 0.0) {
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0
            // with interval 0.5 and run at 2.1, it is next due at 2.5. One pass runs it once at
            // most.
            it->dueTime += it->interval;
        } else {
            // Flagged before dispatch, so IsPending no longer counts the call while it runs.
            it->cancelled = true;
        }
        dispatch(target, operation);
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace engine

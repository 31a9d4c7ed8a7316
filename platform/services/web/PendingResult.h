#pragma once

// A result that arrives later: a download or a decoded picture. The caller keeps the handle and
// polls IsDone() (a routine waits with WaitUntil); the producer keeps only a weak reference, so
// dropping or cancelling the handle tells it the result is no longer wanted. Main thread only.
//
// Result is a plain struct with a std::string `error`, empty on success.

#include <memory>
#include <string>
#include <utility>

namespace engine::services {

// Filled once by the producer, on the main thread.
template <typename Result>
struct PendingState {
    bool done = false;
    Result result;
};

template <typename Result>
class PendingResult {
public:
    using State = PendingState<Result>;

    // An empty handle: done at once, with an error result.
    PendingResult() = default;
    explicit PendingResult(std::shared_ptr<State> state) : state_(std::move(state)) {}

    PendingResult(PendingResult&&) noexcept = default;
    // Assigning over a handle still waiting cancels what it waited for.
    PendingResult& operator=(PendingResult&&) noexcept = default;
    PendingResult(const PendingResult&) = delete;
    PendingResult& operator=(const PendingResult&) = delete;
    ~PendingResult() = default;

    // True once the result is in, and always for an empty or cancelled handle, so a routine
    // waiting on it never waits forever.
    bool IsDone() const { return state_ == nullptr || state_->done; }

    // The result once IsDone(); before that, an empty result whose error says it is not ready.
    const Result& Get() const {
        if (state_ == nullptr) {
            static const Result nothing = WithError("no result: never started or cancelled");
            return nothing;
        }
        if (!state_->done) {
            static const Result notYet = WithError("no result yet");
            return notYet;
        }
        return state_->result;
    }

    // Moves the result out once IsDone(), so a large body or picture is not copied; Get() then
    // holds an empty result. Before that, the same as Get().
    Result Take() {
        if (state_ == nullptr || !state_->done) {
            return Get();
        }
        return std::move(state_->result);
    }

    // Stops waiting; the producer drops the work at its next step. A result already in is kept.
    void Cancel() {
        if (state_ != nullptr && !state_->done) {
            state_.reset();
        }
    }

private:
    static Result WithError(std::string error) {
        Result result;
        result.error = std::move(error);
        return result;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine::services

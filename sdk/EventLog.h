#pragma once

// Where code below the analytics hub (the toolbox's store links, the cross-promotion panel)
// reports its design events. The hub registers itself when it is created and withdraws when it
// goes; with none registered (before consent, in tests) the events go nowhere, as the hub's own
// gates would drop them.

#include <cstdint>
#include <string_view>

namespace BrimoSDKSlim {

class EventLog {
public:
    virtual void LogEvent(std::string_view category, std::string_view action,
                          std::string_view label, std::int64_t value) = 0;

    static EventLog* Current() { return current_; }
    static void Register(EventLog* log) { current_ = log; }
    static void Withdraw(const EventLog* log) {
        if (current_ == log) {
            current_ = nullptr;
        }
    }

protected:
    EventLog() = default;
    ~EventLog() = default;

private:
    static inline EventLog* current_ = nullptr;
};

}  // namespace BrimoSDKSlim

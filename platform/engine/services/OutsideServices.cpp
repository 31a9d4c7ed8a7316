/*
 * Keeps a list of named callbacks and runs them once a frame, in order. The list must keep its
 * length during the run, because the loop walks it by index and one of its callbacks is executing.
 * Additions therefore wait in added_ and removals only empty the entry; BeforeUpdate settles both
 * after the loop.
 */
#include "platform/engine/services/OutsideServices.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log/Log.h"

namespace engine {

OutsideServices::PumpId OutsideServices::AddPump(std::string name, std::function<void()> pump) {
    const PumpId id = nextId_++;
    (running_ ? added_ : pumps_).push_back({id, std::move(name), std::move(pump)});
    return id;
}

void OutsideServices::RemovePump(PumpId id) {
    const auto matches = [id](const Pump& pump) { return pump.id == id; };
    // A pump added and removed within the same run is still waiting here, so it goes without ever
    // running.
    std::erase_if(added_, matches);
    if (running_) {
        const auto found = std::find_if(pumps_.begin(), pumps_.end(), matches);
        if (found != pumps_.end()) {
            // Erasing would shift the later pumps down one index and make the loop skip one.
            found->run = nullptr;
        }
        return;
    }
    std::erase_if(pumps_, matches);
}

// Leaves out pumps emptied during the run and includes those still waiting to join.
std::size_t OutsideServices::pumpCount() const {
    return static_cast<std::size_t>(std::count_if(pumps_.begin(), pumps_.end(),
                                                  [](const Pump& p) { return p.run != nullptr; })) +
           added_.size();
}

void OutsideServices::BeforeUpdate() {
    running_ = true;
    for (std::size_t i = 0; i < pumps_.size(); ++i) {
        if (!pumps_[i].run) {
            continue;
        }
        try {
            pumps_[i].run();
        } catch (const std::exception& error) {
            Log::Error(std::string(error.what()) + " (in the frame work of " + pumps_[i].name +
                       ")");
        }
    }
    running_ = false;
    std::erase_if(pumps_, [](const Pump& pump) { return !pump.run; });
    for (Pump& pump : added_) {
        pumps_.push_back(std::move(pump));
    }
    added_.clear();
}

}  // namespace engine

#pragma once

// The outside services of this run (the ad network, the web client, the analytics clients),
// found by type, and the work they need on the main thread once a frame: draining the callbacks
// a service thread queued, pumping transfers. The app provides them; game code finds them and
// does nothing when one is missing, as in tests and tools that run without them.
//
// Pumps run before the Update callbacks, in the order they were added. A pump added while the
// pumps run first runs next frame; one removed while they run does not run again. An exception
// from a pump is logged with its name and the frame goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"

namespace engine {

class Engine;

class OutsideServices final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Services;
    using PumpId = std::uint64_t;

    explicit OutsideServices(Engine& /*engine*/) {}

    // The service stays the provider's; it must outlive its use or be withdrawn with null.
    template <class T>
    void Provide(T* service) {
        if (service == nullptr) {
            services_.erase(std::type_index(typeid(T)));
        } else {
            services_[std::type_index(typeid(T))] = service;
        }
    }

    template <class T>
    T* Find() const {
        const auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second);
    }

    PumpId AddPump(std::string name, std::function<void()> pump);
    void RemovePump(PumpId id);
    std::size_t pumpCount() const;

    void BeforeUpdate() override;

private:
    struct Pump {
        PumpId id;
        std::string name;
        std::function<void()> run;  // Empty once removed during a run.
    };

    std::unordered_map<std::type_index, void*> services_;
    std::vector<Pump> pumps_;
    std::vector<Pump> added_;
    PumpId nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine

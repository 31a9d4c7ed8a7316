#pragma once

// The level state the player character obeys. A level whose state takes the controls away (the
// race: no input before it starts or once the player is shot, no running pose once it is over)
// registers its manager here when that is created; without one (a street) the player is free.

#include <optional>

#include "levels/common/GameState.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

class PlayerLevelState {
public:
    virtual ~PlayerLevelState() = default;
    virtual GameState levelState() const = 0;

    // Read every frame by every player, so it is a handle check, not a search. Empty when no
    // level has registered.
    static std::optional<GameState> Current() {
        if (s_owner.get() == nullptr) {
            return std::nullopt;
        }
        return s_registered->levelState();
    }

protected:
    void RegisterForPlayers(engine::Component& owner) {
        s_owner = &owner;
        s_registered = this;
    }

private:
    static inline engine::Ref<engine::Component> s_owner;
    static inline const PlayerLevelState* s_registered = nullptr;
};

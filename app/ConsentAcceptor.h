#pragma once

// For headless runs that stand in for a player who agrees: taps the consent popup's accept
// button once it shows, and does nothing otherwise.

namespace engine {
class Engine;
}

class ConsentAcceptor {
public:
    void Tick(engine::Engine& engine);

private:
    bool tapped_ = false;
};

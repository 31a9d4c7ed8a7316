#pragma once

// The baseline for the engine's per-frame dispatch: a plain class hierarchy with one virtual
// Update, each object allocated on its own. The derived type lives in PlainTicker.cpp so the
// loop that calls Update cannot see it and devirtualise, just as Engine.cpp cannot see the
// game's components.

#include <memory>

namespace bench {

struct Clock {
    float deltaTime = 0.0F;
};

class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void Update() = 0;
    virtual float elapsed() const = 0;
};

// Adds the clock's frame time to its own total on every Update.
std::unique_ptr<Updatable> MakePlainTicker(const Clock& clock);

}  // namespace bench

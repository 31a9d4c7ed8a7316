#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code follows a handle whose target is gone (or was never set). The engine catches
// it at every callback boundary and logs it, so one broken reference stops one callback, not the
// game.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

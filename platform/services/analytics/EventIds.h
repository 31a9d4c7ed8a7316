#pragma once

// Unique ids for analytics events and sessions: random (version 4) UUIDs in lower case, the form
// the collectors expect for session ids and use to remove duplicates of a re-sent event.

#include <string>

namespace engine::services {

// Safe to call from any thread; each thread draws from its own generator.
std::string NewEventId();

}  // namespace engine::services

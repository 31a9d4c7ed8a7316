#pragma once

// Marks the object that holds the bridge's lamps, so level data and tools can find it.

#include "platform/engine/core/Behaviour.h"

class LightSystem : public engine::Behaviour {};

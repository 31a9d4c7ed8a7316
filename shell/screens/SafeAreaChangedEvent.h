#pragma once

// The class-wide notification that the screen's safe area changed, with the new area.

#include "gamekit/ComponentEvent.h"
#include "platform/engine/math/Bounds.h"

using SafeAreaChangedEvent = ComponentEvent<engine::Rect>;

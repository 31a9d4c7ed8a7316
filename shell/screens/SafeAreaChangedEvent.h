#pragma once

// The class-wide notification that the screen's safe area changed, with the new area.

#include "platform/engine/math/Bounds.h"
#include "shell/ComponentEvent.h"

using SafeAreaChangedEvent = ComponentEvent<engine::Rect>;

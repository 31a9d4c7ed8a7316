#pragma once

// The needle that carves: while a finger or the mouse is held down during play, the image on
// this object follows the pointer (its pivot is the needle's point); otherwise it is hidden.
// Its parent is a full-screen rectangle of the canvas.

#include "platform/engine/core/Behaviour.h"

class NeedleCursor : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;
};

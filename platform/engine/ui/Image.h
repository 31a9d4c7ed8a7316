#pragma once

// Image: a picture or a plain colour filling its rectangle. A filled image shows only the
// part given by fillAmount: a bar growing from one side or a clock-hand sweep.

#include <string>

#include "platform/engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // The picture's name; empty for a plain colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // Radial360 only.
    bool fillClockwise = true;

    void Fields(FieldVisitor& visitor) override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0F;
};

}  // namespace engine

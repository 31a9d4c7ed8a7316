#pragma once

// Text: a line or block of text laid out in its rectangle.

#include <string>

#include "platform/engine/render/TextAnchor.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text();
    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine

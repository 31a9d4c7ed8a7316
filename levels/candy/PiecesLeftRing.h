#pragma once

// How much candy is left to cut, at a glance: a ring of dots, lit for the share of the outer
// pieces still in place, and the count of pieces cut out of all of them ("12/80") in its middle.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

class Candy;

namespace engine {
class Image;
class Text;
}  // namespace engine

class PiecesLeftRing : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::Text> count;
    engine::Color litColor = engine::Color::white();
    engine::Color spentColor = engine::Color::clear();

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Ref<Candy> candy_;
};

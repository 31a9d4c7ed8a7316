/*
 * Redraws the dots and the count each frame from the candy's outer path and the number of outer
 * pieces it still has. The model is searched for until one is found, and while there is none the
 * ring keeps its last look.
 */
#include "levels/candy/PiecesLeftRing.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "levels/candy/Candy.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void PiecesLeftRing::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("dots", dots);
    v.Field("count", count);
    v.Field("litColor", litColor);
    v.Field("spentColor", spentColor);
}

void PiecesLeftRing::LateUpdate() {
    // The level brings its candy model in at its start.
    if (!candy_) {
        candy_ = engine().FindObjectOfType<Candy>();
    }
    const Candy* model = candy_.get();
    // An empty path would make `total` zero, and it is the divisor below.
    if (model == nullptr || model->outerPath.empty()) {
        return;
    }
    const int total = static_cast<int>(model->outerPath.size());
    const int left = model->totalOuterPatch;
    // Rounded up so that a dot stays lit until the last piece is gone: with 12 dots and 80 pieces,
    // 40 left light 6, 1 left gives 0.15 and lights 1, and 0 left light none.
    const auto lit = static_cast<std::size_t>(std::ceil(
        static_cast<float>(dots.size()) * static_cast<float>(left) / static_cast<float>(total)));
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (engine::Image* dot = dots[i].get()) {
            dot->color = i < lit ? litColor : spentColor;
        }
    }
    if (engine::Text* line = count.get()) {
        std::string shown = std::to_string(total - left) + "/" + std::to_string(total);
        if (line->text != shown) {
            line->text = std::move(shown);
        }
    }
}

/*
 * Plans and plays finger strokes over the candy pieces that remain in the scene. Each tick does
 * one thing: deals with the start screen, plays one point of the current stroke, or, when the
 * stroke is used up, lifts the finger and plans the next from the pieces then left. Planning
 * groups the pieces into rows, so progress is read from the scene rather than remembered.
 */
#include "app/autoplay/CandyPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "levels/candy/CandyPatch.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/view/Camera.h"

namespace autoplay {

namespace {

// Pieces whose centres lie closer than this along the screen's depth are one row.
constexpr float kRowMetres = 0.1F;
// The shape is the darker candy.
constexpr float kLightestShape = 0.6F;

struct Piece {
    engine::Vector3 position;
    bool shape = false;
};

// Weighs the colour by how bright the eye finds it, green most. A colour of (0.8, 0.5, 0.3) gives
// 0.24 + 0.295 + 0.033 = 0.568, under the limit, so it is shape. A piece without a material counts
// as light.
bool LooksLikeTheShape(const engine::GameObject& piece) {
    const auto* surface = piece.GetComponent<engine::MeshRenderer>();
    const engine::Material* look = surface != nullptr ? surface->sharedMaterial() : nullptr;
    if (look == nullptr) {
        return false;
    }
    const engine::Color c = look->color;
    return 0.3F * c.r + 0.59F * c.g + 0.11F * c.b < kLightestShape;
}

// The pieces still in place, row by row along the screen's depth, each row from left to right.
std::map<int, std::vector<Piece>> Rows(engine::Engine& engine) {
    std::map<int, std::vector<Piece>> rows;
    for (const CandyPatch* patch : engine.FindObjectsOfType<CandyPatch>()) {
        const engine::Vector3 at = patch->transform().position();
        // Rounding makes bands one row height wide: z from about 0.25 to 0.35 shares key 3. The
        // map keeps the keys in ascending order.
        rows[static_cast<int>(std::lround(at.z / kRowMetres))].push_back(
            {at, LooksLikeTheShape(patch->gameObject())});
    }
    for (auto& [row, pieces] : rows) {
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.position.x < b.position.x; });
    }
    return rows;
}

}  // namespace

void CandyPlayer::Tick(engine::Engine& engine, Finger& finger) {
    if (startScreen_.Handle(engine, finger)) {
        return;
    }
    if (step_ < stroke_.size()) {
        finger.Slide(engine, stroke_[step_++]);
        return;
    }
    // The lift takes a frame of its own, so the next stroke begins with a fresh press instead of a
    // slide across the shape.
    finger.Lift(engine);
    stroke_ = PlanStroke(engine);
    step_ = 0;
}

std::vector<engine::Vector2> CandyPlayer::PlanStroke(engine::Engine& engine) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return {};
    }
    const auto onScreen = [camera](engine::Vector3 point) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(point);
        return engine::Vector2{screen.x, screen.y};
    };
    const std::map<int, std::vector<Piece>> rows = Rows(engine);
    std::vector<engine::Vector2> stroke;
    if (style_ == AutoplayStyle::Careless) {
        // Straight through the row across the middle, shape and all.
        const auto middle = rows.lower_bound(0);
        // The row taken is key 0 or the nearest above it: keys -2, 1 and 3 give 1. With negative
        // keys only, the stroke stays empty.
        if (middle != rows.end()) {
            for (const Piece& piece : middle->second) {
                stroke.push_back(onScreen(piece.position));
            }
        }
        return stroke;
    }
    for (const auto& [row, pieces] : rows) {
        for (const Piece& piece : pieces) {
            // A shape piece ends a stroke already begun and is skipped before one. In a row light,
            // light, shape, light, the first stroke takes two pieces; once they are gone, the next
            // takes the last.
            if (piece.shape) {
                if (!stroke.empty()) {
                    return stroke;
                }
                continue;
            }
            stroke.push_back(onScreen(piece.position));
        }
        // A stroke stays within one row, since sliding on to the next could cross the shape.
        if (!stroke.empty()) {
            return stroke;
        }
    }
    return stroke;
}

}  // namespace autoplay

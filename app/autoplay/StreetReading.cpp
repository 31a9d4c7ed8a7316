/*
 * Turns the colliders and watchers of a running level into marks on a StreetGrid. MapStreet makes
 * the grid once from what stands still, while the Watching functions are called for each careful
 * plan and describe present and coming sight as wedges, circles and boxes. MarkSeen and
 * MarkWatched then write those shapes into the danger layer. Circles are Sightlines left at their
 * default half angle and empty mask, so one marking routine serves them and the wedges alike.
 * Shapes are made larger than the watchers' own values, which errs towards calling a cell watched.
 */
#include "app/autoplay/StreetReading.h"

#include <cmath>

#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/Vehicle.h"
#include "levels/ringbell/ai/VehicleWaypoint.h"
#include "levels/ringbell/detection/CCTVCamera.h"
#include "levels/ringbell/detection/CCTVTrigger.h"
#include "levels/ringbell/detection/FieldOfView.h"
#include "levels/ringbell/detection/Radar.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Layers.h"

namespace autoplay {

namespace {

using engine::Vector3;

// Margins on what the game's watchers do, so the bot stays clear of the edges.
constexpr float kReachMargin = 1.5F;
// In degrees, added to each side of a cone: a view angle of 60 gives a half angle of 30 + 15 = 45.
constexpr float kAngleMargin = 15.0F;
constexpr float kTouchReach = 1.6F;
constexpr float kCarReach = 2.5F;
constexpr float kEyeHeight = 1.0F;
// Colliders lower than this are ground; higher than this overhead.
constexpr float kStepHeight = 0.3F;
// Something whose underside is at this height or above can be walked under and leaves its cells
// free.
constexpr float kHeadHeight = 2.0F;
constexpr int kRouteLookahead = 4;
constexpr float kRouteSampleSpacing = 1.5F;

Vector3 Flat(Vector3 v) {
    v.y = 0.0F;
    return v.normalized();
}

// Swinging eyes turn about their holder's facing.
Vector3 RestingFacing(const engine::Transform& eye) {
    // An eye without a holder uses its own facing. The swing is left out here because callers add
    // its angle to the wedge's half angle instead.
    const engine::Transform* holder = eye.parent();
    return Flat(holder != nullptr ? holder->forward() : eye.forward());
}

// A walker without a target has arrived too. One at a waypoint that leads on has not, however
// close it stands, because its route continues.
bool Arrived(const FollowAI& walker) {
    const engine::Transform* target = walker.target.get();
    if (target == nullptr) {
        return true;
    }
    const auto* point = target->gameObject().GetComponent<VehicleWaypoint>();
    const bool last = point == nullptr || !point->nextPoint;
    Vector3 apart = walker.transform().position() - target->position();
    apart.y = 0.0F;
    return last && apart.magnitude() < 0.5F;
}

const FieldOfView* ConeOf(const FollowAI& walker) {
    const engine::GameObject* cone = walker.fieldOfView.get();
    return cone != nullptr ? cone->GetComponent<FieldOfView>() : nullptr;
}

// Lays copies of the walker's cone along the legs ahead, each facing the way the walker will be
// heading. Walkers without a cone or with no route left add nothing.
void AddRoute(const FollowAI& walker, std::vector<Sightline>& out) {
    const FieldOfView* cone = ConeOf(walker);
    if (cone == nullptr || Arrived(walker)) {
        return;
    }
    Vector3 from = walker.transform().position();
    const engine::Transform* next = walker.target.get();
    // The cap also ends the loop when the waypoints form a ring, where next would never become
    // null.
    for (int leg = 0; leg < kRouteLookahead && next != nullptr; ++leg) {
        const Vector3 to = next->position();
        const auto* point = next->gameObject().GetComponent<VehicleWaypoint>();
        const Vector3 facing = Flat(to - from);
        // A waypoint with radarState set widens the cone over the whole leg leading to it, by the
        // angle the cone swings to each side.
        const float sweep = point != nullptr && point->radarState ? cone->radarRotationAngle : 0.0F;
        const float length = (to - from).magnitude();
        // A leg of length 4 is sampled at 0, 1.5 and 3, and the push after the loop adds its end
        // at 4.
        for (float along = 0.0F; along <= length; along += kRouteSampleSpacing) {
            // Two waypoints on the same spot would give 0 / 0 here; a share of 1 places the sample
            // on the end point.
            const float share = length > 0.0F ? along / length : 1.0F;
            out.push_back({from + (to - from) * share + Vector3{0, kEyeHeight, 0}, facing,
                           cone->viewRadius + kReachMargin,
                           cone->viewAngle * 0.5F + sweep + kAngleMargin, cone->obstacleMask});
        }
        out.push_back({to + Vector3{0, kEyeHeight, 0}, facing, cone->viewRadius + kReachMargin,
                       cone->viewAngle * 0.5F + sweep + kAngleMargin, cone->obstacleMask});
        from = to;
        next = point != nullptr && point->nextPoint ? &point->nextPoint->transform() : nullptr;
    }
}

}  // namespace

std::optional<StreetGrid> MapStreet(const engine::Engine& engine, float bodyRadius) {
    const auto colliders = engine.FindObjectsOfType<engine::Collider>();
    const engine::Collider* ground = nullptr;
    float groundArea = 0.0F;
    for (const engine::Collider* collider : colliders) {
        const engine::Bounds box = collider->bounds();
        const float area = box.size().x * box.size().z;
        // The ground is the largest solid collider that stays low, so a kerb or a small slab loses
        // to the street itself. Starting from zero area rules out colliders with no footprint.
        if (!collider->isTrigger() && box.max().y <= kStepHeight && area > groundArea) {
            ground = collider;
            groundArea = area;
        }
    }
    if (ground == nullptr) {
        return std::nullopt;
    }
    StreetGrid grid(ground->bounds());
    for (const engine::Collider* collider : colliders) {
        const engine::Bounds box = collider->bounds();
        // Bodies that can move are left out, because the map is not redrawn and their marks would
        // stay behind when they leave.
        const bool moves = collider->attachedRigidbody() != nullptr;
        // A wall from 0 to 3 is marked, while a kerb with its top at 0.2 and a sign hanging from
        // 2.5 up are both skipped.
        if (collider->isTrigger() || moves || box.max().y <= kStepHeight ||
            box.min().y >= kHeadHeight) {
            continue;
        }
        grid.MarkSolid(box, bodyRadius);
    }
    return grid;
}

// Gathers what is noticed at this moment: cones and radars as wedges, walkers and moving cars as
// circles. Camera areas come separately from WatchedAreas because they are boxes.
std::vector<Sightline> WatchingNow(const engine::Engine& engine) {
    std::vector<Sightline> seen;
    for (const FieldOfView* cone : engine.FindObjectsOfType<FieldOfView>()) {
        if (!cone->isActiveAndEnabled()) {
            continue;
        }
        // The wedge covers the whole swing at once: a view angle of 90 that turns by 20 gives 45 +
        // 20 + 15 = 80 degrees to each side.
        seen.push_back({cone->transform().position() + Vector3{0, kEyeHeight, 0},
                        RestingFacing(cone->transform()), cone->viewRadius + kReachMargin,
                        cone->viewAngle * 0.5F + cone->radarRotationAngle + kAngleMargin,
                        cone->obstacleMask});
    }
    for (const Radar* radar : engine.FindObjectsOfType<Radar>()) {
        if (!radar->isActiveAndEnabled()) {
            continue;
        }
        Vector3 eye = radar->transform().position();
        // The height is set outright, so sight is tested level at this height however high the
        // radar hangs.
        eye.y = kEyeHeight;
        // The player's layer is taken out of the mask; otherwise the player's own collider would
        // block the line and make the ground around it look hidden.
        seen.push_back({eye, RestingFacing(radar->transform()), radar->viewDistance + kReachMargin,
                        radar->viewAngle * 0.5F + radar->radarRotationAngle + kAngleMargin,
                        radar->viewMask & ~(1 << engine::Layers::NameToLayer("Player"))});
    }
    for (const FollowAI* walker : engine.FindObjectsOfType<FollowAI>()) {
        if (walker->isActiveAndEnabled()) {
            seen.push_back({walker->transform().position(), Vector3::forward(), kTouchReach});
        }
    }
    for (const Vehicle* car : engine.FindObjectsOfType<Vehicle>()) {
        const engine::Transform* road = car->target.get();
        if (!car->isActiveAndEnabled() || !car->canMove || road == nullptr) {
            continue;
        }
        const Vector3 from = car->transform().position();
        const Vector3 to = road->position();
        const float length = (to - from).magnitude();
        // Running one step past the end, with the share capped at 1, makes sure the target itself
        // is covered. A length of 2.5 gives steps 0, 1, 2 and 3, the last placed at the end.
        for (float along = 0.0F; along <= length + 1.0F; along += 1.0F) {
            const float share = length > 0.0F ? std::min(along / length, 1.0F) : 1.0F;
            seen.push_back({from + (to - from) * share, Vector3::forward(), kCarReach});
        }
    }
    return seen;
}

std::vector<Sightline> WatchingSoon(const engine::Engine& engine) {
    std::vector<Sightline> seen;
    for (const FollowAI* walker : engine.FindObjectsOfType<FollowAI>()) {
        if (walker->isActiveAndEnabled()) {
            AddRoute(*walker, seen);
        }
    }
    return seen;
}

std::vector<engine::Bounds> WatchedAreas(const engine::Engine& engine) {
    std::vector<engine::Bounds> areas;
    for (const CCTVTrigger* area : engine.FindObjectsOfType<CCTVTrigger>()) {
        if (!area->isActiveAndEnabled() || !area->cam) {
            continue;
        }
        if (const auto* box = area->gameObject().GetComponent<engine::Collider>()) {
            areas.push_back(box->bounds());
        }
    }
    return areas;
}

// Tests the cells of the square around the eye, cheapest check first: already marked, distance,
// angle, and last the line cast through obstacles.
void MarkSeen(StreetGrid& grid, const Sightline& sightline) {
    const Vector3 low = sightline.eye - Vector3{sightline.reach, 0, sightline.reach};
    const Vector3 high = sightline.eye + Vector3{sightline.reach, 0, sightline.reach};
    const Cell from = grid.CellAt(low);
    const Cell to = grid.CellAt(high);
    // The cosine rises again past 180 degrees, so without the cap a half angle of 200 would leave
    // a gap behind the watcher.
    const float cosine = std::cos(engine::Mathf::Deg2Rad * std::min(sightline.halfAngle, 180.0F));
    for (int z = from.z; z <= to.z; ++z) {
        for (int x = from.x; x <= to.x; ++x) {
            const Cell cell{x, z};
            if (grid.Dangerous(cell) || grid.Solid(cell)) {
                continue;
            }
            Vector3 spot = grid.Centre(cell);
            // At the eye's height, the distance is measured along the ground and the line cast
            // runs level.
            spot.y = sightline.eye.y;
            const Vector3 toSpot = spot - sightline.eye;
            const float distance = toSpot.magnitude();
            if (distance > sightline.reach) {
                continue;
            }
            // A spot almost under the eye has no usable direction, so it counts as seen whatever
            // the facing.
            if (distance > 0.01F && Vector3::Dot(Flat(toSpot), sightline.facing) < cosine) {
                continue;
            }
            engine::RaycastHit hit;
            if (sightline.obstacleMask != 0 &&
                engine::Physics::Linecast(sightline.eye, spot, hit, sightline.obstacleMask,
                                          engine::QueryTriggerInteraction::Ignore)) {
                continue;
            }
            grid.MarkDanger(cell);
        }
    }
}

// Marks each cell in the range without a sight test, since the area counts as watched throughout.
// MarkDanger does no bounds check and relies on CellAt's clamping here.
void MarkWatched(StreetGrid& grid, const engine::Bounds& area, float margin) {
    const Cell from = grid.CellAt(area.min() - Vector3{margin, 0, margin});
    const Cell to = grid.CellAt(area.max() + Vector3{margin, 0, margin});
    for (int z = from.z; z <= to.z; ++z) {
        for (int x = from.x; x <= to.x; ++x) {
            grid.MarkDanger({x, z});
        }
    }
}

}  // namespace autoplay

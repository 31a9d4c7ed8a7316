/*
 * Steers the player through a street by repeating one decision each tick: do nothing while the
 * controls are locked, tap the ring button when it is in reach, otherwise replan if due and walk.
 * The goal outlives the arrow that showed it and is dropped once the ring button has been tapped.
 * Planning rewrites path_ a few times a second, and Walk uses it up from the front on the ticks
 * between. The careful style also rebuilds the grid's danger layer before each search, and falls
 * back to a hiding place when the goal has no unwatched route.
 */
#include "app/autoplay/StreetPlayer.h"

#include <algorithm>

#include "app/autoplay/PathFinder.h"
#include "app/autoplay/StreetReading.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/player/BellRing.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/view/Camera.h"

namespace autoplay {

namespace {

using engine::Vector3;

// MapStreet widens obstacles by this much, so a path through cell centres leaves room for the
// body.
constexpr float kBodyRadius = 0.45F;
// Searching the grid is the costly part, so it runs about five times a second while steering runs
// every tick.
constexpr double kPlanInterval = 0.2;
// The walk up to the bell and the ring itself keep the controls locked about this long.
constexpr double kRingSeconds = 2.6;
// Smaller than the 0.5 cell size, so a path cell is not ticked off from a neighbouring centre.
constexpr float kReached = 0.35F;
constexpr float kAtBell = 1.5F;
constexpr float kCameraAreaMargin = 0.8F;
// How long the bot waits for walkers to pass before it goes as soon as nobody looks.
constexpr double kPatience = 12.0;
// Two cells make a margin of one unit along the grid's axes.
constexpr int kSafetyCells = 2;
// A target can stand in a solid cell, so a path may end up to four cells, or two units, to either
// side of it.
constexpr int kGoalReach = 4;

float FlatDistance(Vector3 a, Vector3 b) {
    a.y = 0.0F;
    b.y = 0.0F;
    return Vector3::Distance(a, b);
}

// The stick that walks the player along `direction` on the ground, as the camera sees it.
engine::Vector2 StickFor(Vector3 direction) {
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    if (const engine::Camera* camera = engine::Camera::main()) {
        forward = camera->transform().forward();
        right = camera->transform().right();
    }
    // A camera looking down has a shortened forward once its height is removed. Normalizing after
    // this step gives both stick axes equal weight again.
    forward.y = 0.0F;
    right.y = 0.0F;
    const engine::Vector2 stick{Vector3::Dot(direction, right.normalized()),
                                Vector3::Dot(direction, forward.normalized())};
    return stick.magnitude() > 1e-4F ? stick.normalized() : engine::Vector2::zero();
}

}  // namespace

void StreetPlayer::Tick(engine::Engine& engine, Finger& finger) {
    const GameManager* gm = GameManager::GM.get();
    const PlayerCharacter* player = gm != nullptr ? gm->playerAnimator.get() : nullptr;
    if (player == nullptr || gm->gameState != GameManager::GameState::Start) {
        finger.Lift(engine);
        return;
    }
    // The street is mapped once, on the first tick of play, and the solid cells stay as they were
    // then. If no ground is found, grid_ stays empty and the next tick tries again.
    if (!grid_) {
        grid_ = MapStreet(engine, kBodyRadius);
        if (!grid_) {
            engine::Log::Error("Autoplay: this street has no ground to walk on");
            return;
        }
    }
    const double now = engine.time().time();
    if (now < busyUntil_ || player->lockMovement) {
        finger.Lift(engine);
        return;
    }
    // The arrow hides once the player is at its bell, so the bot keeps the goal it was shown.
    if (std::optional<Goal> shown = CurrentGoal()) {
        goal_ = shown;
    }
    engine::GameObject* ring = CanvasManager::CM ? CanvasManager::CM->ringBell.get() : nullptr;
    if (goal_ && goal_->isBell && ring != nullptr && ring->activeInHierarchy() &&
        FlatDistance(player->transform().position(), goal_->position) < kAtBell) {
        // The goal and the plan are dropped only once Tap returns true; until then the next tick
        // comes back here. Returning either way keeps the finger from steering during the tap.
        if (finger.Tap(engine, *ring)) {
            busyUntil_ = now + kRingSeconds;
            goal_.reset();
            path_.clear();
            hidingPlace_.reset();
        }
        return;
    }
    if (now >= nextPlan_) {
        Plan(engine, *player);
        nextPlan_ = now + kPlanInterval;
    }
    Walk(engine, finger, *player);
}

// Tick has already checked that the game manager exists, so it is used here without a test.
std::optional<StreetPlayer::Goal> StreetPlayer::CurrentGoal() {
    const GameManager* gm = GameManager::GM.get();
    const DirectionalArrowScript* arrow = gm->directionalArrow.get();
    const LevelManager* objectives = gm->LM.get();
    if (arrow == nullptr || objectives == nullptr || !arrow->gameObject().activeInHierarchy()) {
        return std::nullopt;
    }
    // A negative value would wrap to a huge index and find no target; clamping it selects the
    // first one instead.
    const auto index = static_cast<std::size_t>(std::max(objectives->currBellValue, 0));
    const engine::Transform* target =
        index < objectives->targets.size() ? objectives->targets[index].get() : nullptr;
    if (target == nullptr) {
        return std::nullopt;
    }
    if (const auto* bell = target->gameObject().GetComponent<BellRing>()) {
        // The trigger volume's position is preferred to the bell's own, and it is also the point
        // from which Tick measures kAtBell.
        const engine::Collider* volume = bell->bellTrigger.get();
        return Goal{volume != nullptr ? volume->transform().position() : target->position(), true};
    }
    return Goal{target->position(), false};
}

void StreetPlayer::Plan(engine::Engine& engine, const PlayerCharacter& player) {
    const Cell at = grid_->CellAt(player.transform().position());
    // Watchers are ignored both for the end cell and for the route. Without a goal the path stays
    // empty, so the player stands still.
    if (style_ == AutoplayStyle::Careless) {
        path_.clear();
        if (goal_) {
            if (auto end = grid_->NearestFree(grid_->CellAt(goal_->position), kGoalReach, false)) {
                path_ = FindPath(*grid_, at, *end, Caution::IgnoreWatchers);
            }
        }
        return;
    }
    PlanCareful(engine, at);
}

void StreetPlayer::PlanCareful(engine::Engine& engine, Cell at) {
    const double now = engine.time().time();
    if (goal_) {
        if (!goalShownAt_) {
            goalShownAt_ = now;
        }
        // Walkers out on their rounds are waited for; past the patience, only their present
        // sight counts.
        MarkDanger(engine, now - *goalShownAt_ < kPatience);
        // The end cell must itself be out of sight. An empty path counts as success only when the
        // player already stands on that cell; otherwise it means no route was found and the code
        // below looks for cover.
        if (auto end = grid_->NearestFree(grid_->CellAt(goal_->position), kGoalReach, true)) {
            path_ = *end == at ? std::vector<Cell>{}
                               : FindPath(*grid_, at, *end, Caution::AvoidWatchers);
            if (!path_.empty() || *end == at) {
                hidingPlace_.reset();
                return;
            }
        }
    } else {
        // A plan made without a goal stops the waiting clock, so the next goal starts with the
        // full 12 seconds.
        goalShownAt_.reset();
        MarkDanger(engine, true);
    }
    // A hiding place is kept for as long as it stays out of danger, so the player does not waver
    // between similar spots from plan to plan.
    if (!hidingPlace_ || grid_->Dangerous(*hidingPlace_)) {
        hidingPlace_ = ChooseHidingPlace(at);
    }
    path_.clear();
    if (hidingPlace_ && !(*hidingPlace_ == at)) {
        path_ = FindPath(*grid_, at, *hidingPlace_, Caution::AvoidWatchers);
        // A player already standing in view may have no unwatched way out, so crossing watched
        // ground is accepted as a last resort.
        if (path_.empty()) {
            path_ = FindPath(*grid_, at, *hidingPlace_, Caution::IgnoreWatchers);
        }
    }
}

// The order matters: old marks go first, and widening comes last because it grows only what is
// marked by then.
void StreetPlayer::MarkDanger(engine::Engine& engine, bool includeRoutes) {
    grid_->ClearDanger();
    for (const Sightline& sight : WatchingNow(engine)) {
        MarkSeen(*grid_, sight);
    }
    if (includeRoutes) {
        for (const Sightline& sight : WatchingSoon(engine)) {
            MarkSeen(*grid_, sight);
        }
    }
    for (const engine::Bounds& area : WatchedAreas(engine)) {
        MarkWatched(*grid_, area, kCameraAreaMargin);
    }
    grid_->WidenDanger(kSafetyCells);
}

// The nearest place out of every watcher's sight, reached without crossing it where possible.
std::optional<Cell> StreetPlayer::ChooseHidingPlace(Cell at) const {
    for (const Caution caution : {Caution::AvoidWatchers, Caution::IgnoreWatchers}) {
        const std::vector<float> distances = WalkingDistances(*grid_, at, caution);
        std::optional<Cell> best;
        float bestDistance = 0.0F;
        for (int z = 0; z < grid_->depth(); ++z) {
            for (int x = 0; x < grid_->width(); ++x) {
                const Cell cell{x, z};
                const float distance = distances[grid_->Index(cell)];
                // A negative distance marks a cell the walk cannot reach.
                if (distance < 0.0F || grid_->Dangerous(cell) || grid_->Solid(cell)) {
                    continue;
                }
                if (!best || distance < bestDistance) {
                    best = cell;
                    bestDistance = distance;
                }
            }
        }
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}

void StreetPlayer::Walk(engine::Engine& engine, Finger& finger, const PlayerCharacter& player) {
    const Vector3 position = player.transform().position();
    // Several cells can be dropped in one tick, so a player who has moved past some of them is not
    // sent back.
    while (!path_.empty() && FlatDistance(position, grid_->Centre(path_.front())) < kReached) {
        path_.erase(path_.begin());
    }
    engine::Joystick* joystick = player.joystick.get();
    // Leaving on an empty path also keeps size() - 1 below from wrapping around.
    if (path_.empty() || joystick == nullptr) {
        finger.Lift(engine);
        return;
    }
    // Aiming a couple of cells ahead smooths the grid's corners.
    const Vector3 aim = grid_->Centre(path_[std::min<std::size_t>(2, path_.size() - 1)]);
    Vector3 direction = aim - position;
    direction.y = 0.0F;
    finger.Steer(engine, *joystick, StickFor(direction.normalized()));
}

}  // namespace autoplay

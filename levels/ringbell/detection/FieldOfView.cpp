/*
 * Watches for the player in two rhythms that meet in CanSeePlayer: a timed routine sets it from
 * physics queries, and Update reads it each frame to run the recognition timer, the voice, the
 * heat bar and the tint. Once the timer reaches the time needed, the walker is stopped, the level
 * manager is told and this object switches itself off. Until then the cone either sweeps or
 * follows the player. LateUpdate casts a ring of rays from the cone's final pose and rebuilds the
 * mesh that Start fetched from the filter.
 */
#include "levels/ringbell/detection/FieldOfView.h"

#include <string>

#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/ai/AiAudioManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kSightCheckSeconds = 0.2F;
// Update asks for this much heat on every frame of sight, but the bar drops requests while a fill
// runs. Steady sight thus adds about a tenth per quarter second, not a tenth per frame.
constexpr float kHeatPerSighting = 0.1F;
constexpr float kHeatFillSeconds = 0.25F;
constexpr float kIdleSoundDelay = 10.0F;
// Local yaws above this read as turns to the left.
constexpr float kLeftTurnYaw = 200.0F;

bool Playing() {
    const GameManager* gm = GameManager::GM.get();
    return gm != nullptr && gm->gameState == GameManager::GameState::Start;
}

// Flat direction for a yaw in degrees: 0 gives +z and 90 gives +x, matching the yaw that
// eulerAngles reports.
Vector3 Heading(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    return {Mathf::Sin(radians), 0.0F, Mathf::Cos(radians)};
}

}  // namespace

void FieldOfView::Operations(engine::OperationTable& table) {
    table.Add("FindTargetsWithDelay", &FieldOfView::FindTargetsWithDelay);
}

void FieldOfView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("viewRadius", viewRadius);
    v.Field("viewAngle", viewAngle);
    v.Field("targetMask", targetMask);
    v.Field("obstacleMask", obstacleMask);
    v.Field("meshResolution", meshResolution);
    v.Field("edgeResolveIterations", edgeResolveIterations);
    v.Field("edgeDstThreshold", edgeDstThreshold);
    v.Field("viewMeshFilter", viewMeshFilter);
    v.Field("timeToSpotPlayer", timeToSpotPlayer);
    v.Field("radarRotationSpeed", radarRotationSpeed);
    v.Field("radarRotationAngle", radarRotationAngle);
    v.Field("_AI", _AI);
    v.Field("aiAudio", aiAudio);
}

void FieldOfView::Start() {
    const std::string where = transform().HierarchyPath() + ": FieldOfView";
    if (Mathf::RoundToInt(viewAngle * meshResolution) < 1) {
        engine::Log::Error(where + " draws no cone: viewAngle x meshResolution rounds below 1");
    }
    if (engine::MeshFilter* filter = viewMeshFilter.get()) {
        if (&filter->gameObject() == &gameObject()) {
            engine::Log::Error(where + ".viewMeshFilter must sit on another object: hiding it " +
                               "outside play would stop the cone");
        }
        if (auto* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>()) {
            // The colour is taken before Update starts tinting, since it is the end the fade
            // returns to when the player is lost.
            viewMeshMterial = renderer->material();
            orignalViewFieldColor = viewMeshMterial->color;
        }
        engine::Mesh& mesh = filter->mesh();
        mesh.SetName("View Mesh");
        viewMesh = mesh;
    } else {
        engine::Log::Error(where + " has no viewMeshFilter to draw into");
    }
    if (AiAudioManager* voice = aiAudio.get()) {
        voice->OnOpenDoor();
    }
    // Started by name, so the text has to match the entry made in Operations.
    StartRoutine("FindTargetsWithDelay", engine::Value{kSightCheckSeconds});
}

engine::Routine FieldOfView::FindTargetsWithDelay(float delay) {
    while (true) {
        const bool playing = Playing();
        if (engine::MeshFilter* filter = viewMeshFilter.get()) {
            // Only the mesh's object is hidden outside play. This object stays active, which keeps
            // the routine running so that it can show the cone again.
            filter->gameObject().SetActive(playing);
        }
        if (playing) {
            FindVisibleTargets();
        }
        co_await engine::WaitForSeconds(delay);
    }
}

void FieldOfView::FindVisibleTargets() {
    const Vector3 origin = transform().position();
    const std::vector<engine::Collider*> targets =
        engine::Physics::OverlapSphere(origin, viewRadius, targetMask);
    // With nothing in range the loop below would not run and an earlier sighting would stick, so
    // it is cleared here.
    if (targets.empty()) {
        CanSeePlayer = false;
        return;
    }
    const Vector3 forward = transform().forward();
    for (const engine::Collider* target : targets) {
        const Vector3 toTarget = target->transform().position() - origin;
        const Vector3 heading = toTarget.normalized();
        // The angle is measured from the centre line, so a viewAngle of 90 accepts less than 45
        // degrees to either side. The ray ends at the target's position, so an obstacle behind the
        // target does not hide it.
        CanSeePlayer =
            Vector3::Angle(forward, heading) < viewAngle / 2.0F &&
            !engine::Physics::Raycast(origin, heading, toTarget.magnitude(), obstacleMask);
    }
}

void FieldOfView::Update() {
    GameManager* gm = GameManager::GM.get();
    if (!Playing()) {
        return;
    }
    const float frame = time().deltaTime();
    if (CanSeePlayer) {
        if (const PlayerCharacter* player = gm->playerAnimator.get()) {
            // Despite its name this holds seconds: a player 14 units away gives 14 / 7 = 2 s to
            // recognise. It is refreshed only while the player is seen, so after losing sight the
            // timer runs down against the last value.
            targetDistance =
                Vector3::Distance(transform().position(), player->transform().position()) /
                kRecognitionUnitsPerSecond;
        }
        if (AiAudioManager* voice = aiAudio.get()) {
            voice->PlayerEnter();
        }
        playerVisibleTimer += frame;
        if (CanvasManager* hud = CanvasManager::CM.get(); hud != nullptr && hud->levelProgress) {
            hud->levelProgress->UpdateProgress(kHeatPerSighting, kHeatFillSeconds, false);
        }
    } else {
        playerVisibleTimer -= frame;
        if (AiAudioManager* voice = aiAudio.get()) {
            voice->IdleSoundEffects(kIdleSoundDelay);
        }
    }
    // The upper limit moves with the player. With 1.5 s gathered and a player who steps from 14
    // units to 7, the need drops from 2 s to 1 s, the timer is cut to 1 s and the report follows
    // in this same frame.
    playerVisibleTimer = Mathf::Clamp(playerVisibleTimer, 0.0F, targetDistance);
    if (engine::Material* material = viewMeshMterial.get()) {
        // A player at no distance needs no time, and dividing by 0 is avoided by taking the tint
        // as full red.
        const float seen = targetDistance > 0.0F ? playerVisibleTimer / targetDistance : 1.0F;
        material->color = engine::Color::Lerp(orignalViewFieldColor, engine::Color::red(), seen);
    }
    if (playerVisibleTimer >= targetDistance) {
        Report();
        return;
    }
    RadarMovement();
}

// Stops the walker before handing it to the level manager as the catcher; without a walker the
// plain report is used. Switching the object off comes last and ends the updates, so the full
// timer is not reported again on the next frame.
void FieldOfView::Report() {
    FollowAI* walker = _AI.get();
    if (walker != nullptr) {
        walker->stopAi = true;
    }
    if (GameManager* gm = GameManager::GM.get(); gm != nullptr && gm->LM) {
        if (walker != nullptr) {
            gm->LM->PlayerDetected(*walker);
        } else {
            gm->LM->PlayerDetected();
        }
    }
    gameObject().SetActive(false);
}

void FieldOfView::RadarMovement() {
    engine::Transform& cone = transform();
    if (!CanSeePlayer) {
        // interpolation runs from 0 at the left end to 1 at the right, with 0.5 straight ahead.
        // The turn is made on the frame after an end was passed, and at speed 0.5 one crossing
        // takes about 2 s.
        if (interpolation > 1.0F) {
            direction = -1.0F;
        } else if (interpolation < 0.0F) {
            direction = 1.0F;
        }
        interpolation += time().deltaTime() * radarRotationSpeed * direction;
        Vector3 euler = cone.localEulerAngles();
        euler.y = Mathf::Lerp(-radarRotationAngle, radarRotationAngle, interpolation);
        cone.SetLocalEulerAngles(euler);
        return;
    }
    const GameManager* gm = GameManager::GM.get();
    const PlayerCharacter* player = gm != nullptr ? gm->playerAnimator.get() : nullptr;
    if (player == nullptr) {
        return;
    }
    cone.LookAt(player->transform().position());
    angle = cone.localEulerAngles().y;
    // Local yaw comes back as 0 to 360, while the sweep counts left as negative: 330 becomes -30.
    if (angle > kLeftTurnYaw) {
        angle = -(360.0F - angle);
    }
    // Keeps the sweep in step with where the cone looks, so it goes on from there once the player
    // is lost. A yaw of -30 with a sweep angle of 45 gives (-30 + 45) / 90, about 0.17.
    interpolation = Mathf::InverseLerp(-radarRotationAngle, radarRotationAngle, angle);
}

// Drawn after the updates, so the mesh matches the rotation RadarMovement set in this frame.
void FieldOfView::LateUpdate() {
    DrawFieldOfView();
}

Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) {
        angleInDegrees += transform().eulerAngles().y;
    }
    return Heading(angleInDegrees);
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    return CastFrom(transform().position(), globalAngle);
}

FieldOfView::ViewCastInfo FieldOfView::CastFrom(Vector3 origin, float globalAngle) const {
    const Vector3 heading = Heading(globalAngle);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, heading, hit, viewRadius, obstacleMask)) {
        return {true, hit.point, hit.distance, globalAngle};
    }
    // A miss still returns a point, at full radius, which gives the cone its round outer rim.
    return {false, origin + heading * viewRadius, viewRadius, globalAngle};
}

FieldOfView::EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast,
                                            ViewCastInfo maxViewCast) const {
    return EdgeFrom(transform().position(), minViewCast, maxViewCast);
}

FieldOfView::EdgeInfo FieldOfView::EdgeFrom(Vector3 origin, const ViewCastInfo& minViewCast,
                                            const ViewCastInfo& maxViewCast) const {
    float low = minViewCast.angle;
    float high = maxViewCast.angle;
    EdgeInfo edge{Vector3::zero(), Vector3::zero()};
    // Halves the gap between two neighbouring rays: a middle ray like the first one moves low, any
    // other moves high. Four rounds narrow a gap of 1 degree to 1/16 degree. A side that never
    // moves keeps its zero point, which DrawFieldOfView reads as not found.
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float middle = (low + high) / 2.0F;
        const ViewCastInfo cast = CastFrom(origin, middle);
        if (cast.hit == minViewCast.hit &&
            Mathf::Abs(minViewCast.dst - cast.dst) <= edgeDstThreshold) {
            low = middle;
            edge.pointA = cast.point;
        } else {
            high = middle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void FieldOfView::DrawFieldOfView() {
    engine::Mesh* mesh = viewMesh.get();
    // A viewAngle of 90 at resolution 1 gives 90 steps of 1 degree and, with both borders
    // included, 91 rays.
    const int rays = Mathf::RoundToInt(viewAngle * meshResolution);
    if (mesh == nullptr || rays < 1) {
        return;
    }
    const float step = viewAngle / static_cast<float>(rays);
    const Vector3 origin = transform().position();
    const float first = transform().eulerAngles().y - viewAngle / 2.0F;
    viewPoints_.clear();
    ViewCastInfo previous;
    for (int i = 0; i <= rays; ++i) {
        const ViewCastInfo cast = CastFrom(origin, first + step * static_cast<float>(i));
        // Neighbouring rays straddle an edge when just one of them hits, or when both hit at
        // clearly different depths. The first ray has no neighbour yet, hence the test on i.
        const bool edge = cast.hit != previous.hit ||
                          (cast.hit && Mathf::Abs(previous.dst - cast.dst) > edgeDstThreshold);
        if (i > 0 && edge) {
            const EdgeInfo found = EdgeFrom(origin, previous, cast);
            if (!(found.pointA == Vector3::zero())) {
                viewPoints_.push_back(found.pointA);
            }
            if (!(found.pointB == Vector3::zero())) {
                viewPoints_.push_back(found.pointB);
            }
        }
        viewPoints_.push_back(cast.point);
        previous = cast;
    }
    WriteMesh(*mesh);
}

void FieldOfView::WriteMesh(engine::Mesh& mesh) {
    const engine::Matrix4x4 toLocal = transform().worldToLocalMatrix();
    // One extra vertex for the tip. The caller casts at least two rays, so count is 3 or more and
    // the unsigned count - 2 below cannot wrap around.
    const std::size_t count = viewPoints_.size() + 1;
    mesh.vertices.resize(count);
    mesh.vertices[0] = Vector3::zero();
    for (std::size_t k = 0; k < viewPoints_.size(); ++k) {
        // The casts give world positions, but the mesh needs them relative to the cone, whose own
        // origin is the zero vertex at the tip.
        mesh.vertices[k + 1] = toLocal.MultiplyPoint3x4(viewPoints_[k]);
    }
    // A fan around the origin: it only changes when the number of points does.
    const std::size_t indices = (count - 2) * 3;
    if (mesh.triangles.size() != indices) {
        mesh.triangles.resize(indices);
        // Three outline points give count 4 and two triangles: 0, 1, 2 and 0, 2, 3.
        for (std::size_t k = 0; k + 2 < count; ++k) {
            mesh.triangles[k * 3] = 0;
            mesh.triangles[k * 3 + 1] = static_cast<int>(k + 1);
            mesh.triangles[k * 3 + 2] = static_cast<int>(k + 2);
        }
    }
    // Each vertex sums the normals of the triangles it belongs to, and scaling the sum to length 1
    // afterwards gives their average direction.
    mesh.normals.assign(count, Vector3::zero());
    for (std::size_t k = 0; k + 2 < count; ++k) {
        const Vector3 face = Vector3::Cross(mesh.vertices[k + 1] - mesh.vertices[0],
                                            mesh.vertices[k + 2] - mesh.vertices[0])
                                 .normalized();
        mesh.normals[0] += face;
        mesh.normals[k + 1] += face;
        mesh.normals[k + 2] += face;
    }
    for (Vector3& normal : mesh.normals) {
        normal.Normalize();
    }
    mesh.uv.clear();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

#pragma once

// A walker's view cone: sweeps back and forth, checks five times a second whether the player is
// in range, in angle and not behind an obstacle, needs longer to recognise a player further away,
// and is drawn every frame as a flat fan that stops at the obstacles it meets.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
}  // namespace engine
class AiAudioManager;
class FollowAI;

class FieldOfView : public engine::Behaviour {
public:
    struct ViewCastInfo {
        bool hit = false;
        engine::Vector3 point;
        float dst = 0.0F;
        float angle = 0.0F;
    };
    struct EdgeInfo {
        engine::Vector3 pointA;
        engine::Vector3 pointB;
    };

    // Seeing the player from this far takes one second; twice as far, two.
    static constexpr float kRecognitionUnitsPerSecond = 7.0F;

    float viewRadius = 10.0F;
    float viewAngle = 90.0F;
    int targetMask = 0;
    int obstacleMask = 0;
    float meshResolution = 1.0F;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5F;
    engine::Ref<engine::MeshFilter> viewMeshFilter;
    engine::Ref<engine::Material> viewMeshMterial;
    engine::Ref<engine::Mesh> viewMesh;
    float timeToSpotPlayer = 1.0F;
    bool CanSeePlayer = false;
    float playerVisibleTimer = 0.0F;
    float targetDistance = 1.0F;
    float radarRotationSpeed = 0.5F;
    float radarRotationAngle = 45.0F;
    float interpolation = 0.5F;
    float direction = 1.0F;
    float angle = 0.0F;
    engine::Color orignalViewFieldColor = engine::Color::white();
    engine::Ref<FollowAI> _AI;
    engine::Ref<AiAudioManager> aiAudio;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    engine::Routine FindTargetsWithDelay(float delay);
    void FindVisibleTargets();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;
    void DrawFieldOfView();
    void RadarMovement();
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

private:
    ViewCastInfo CastFrom(engine::Vector3 origin, float globalAngle) const;
    EdgeInfo EdgeFrom(engine::Vector3 origin, const ViewCastInfo& minViewCast,
                      const ViewCastInfo& maxViewCast) const;
    void WriteMesh(engine::Mesh& mesh);
    void Report();

    // Kept between frames so that redrawing the cone allocates nothing once warmed up.
    std::vector<engine::Vector3> viewPoints_;
};

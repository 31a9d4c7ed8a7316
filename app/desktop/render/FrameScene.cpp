/*
 * Walks the engine's transform tree once and sorts what the camera's layers show into a
 * FrameScene. Visit goes down the tree, and Take hands each enabled component to the code for its
 * kind, which either fills the scene directly or notes shadow casters, a sun or a ground for
 * later. Only after the walk can the lights be ranked, the shadows merged and a default sun or
 * ground filled in, since each of these needs to know everything that was found. The scene points
 * at the engine's meshes and labels instead of copying them, so it must be used while those still
 * exist.
 */
#include "app/desktop/render/FrameScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/HumanoidFigure.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/PrimitiveMeshes.h"
#include "platform/engine/render/Projector.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/view/Camera.h"

namespace desktop {
namespace {

// The sun and ground used when the walk finds no directional light and no opaque mesh wide enough
// to be a floor.
const engine::Color kDefaultSunColor{0.8F, 0.78F, 0.74F, 1.0F};
const engine::Color kDefaultGroundColor{0.42F, 0.47F, 0.4F, 1.0F};
constexpr float kDefaultGroundScale = 40.0F;
// A surface this wide both ways counts as the scene's own ground.
constexpr float kGroundSpan = 8.0F;
// Shadows sit a hair above the ground and fade out as what casts them rises.
constexpr float kShadowLift = 0.02F;
constexpr float kShadowRadius = 0.7F;
constexpr float kShadowOpacity = 0.45F;
// The height at which a caster's shadow has faded away altogether.
constexpr float kShadowFadeHeight = 4.0F;
constexpr float kShadowMergeDistance = 0.3F;
constexpr float kParticleEdge = 0.4F;

// Whether a mesh reaches across kGroundSpan along both X and Z of the world.
bool IsGroundSized(const MeshDraw& draw) {
    // Measures the world-aligned box round the mesh's transformed bounds, so rotation and scale
    // count. A flat 10 by 10 floor passes, while an unrotated wall 20 long and 0.5 thick fails on
    // its thin side.
    const engine::Bounds& bounds = draw.mesh->bounds();
    engine::Vector3 low = draw.localToWorld.MultiplyPoint3x4(bounds.center);
    engine::Vector3 high = low;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the signs: corner 5 (binary 101) is +x, -y,
        // +z.
        const engine::Vector3 offset{(corner & 1) != 0 ? bounds.extents.x : -bounds.extents.x,
                                     (corner & 2) != 0 ? bounds.extents.y : -bounds.extents.y,
                                     (corner & 4) != 0 ? bounds.extents.z : -bounds.extents.z};
        const engine::Vector3 point = draw.localToWorld.MultiplyPoint3x4(bounds.center + offset);
        low = engine::Vector3::Min(low, point);
        high = engine::Vector3::Max(high, point);
    }
    return high.x - low.x >= kGroundSpan && high.z - low.z >= kGroundSpan;
}

// Serves a single gathering: the walk adds to its members and Gather moves the scene out at the
// end, so each frame needs a new one.
class Gatherer {
public:
    Gatherer(engine::Engine& engine, const engine::Camera& camera, const ViewMatrices& view)
        : engine_(engine),
          view_(view),
          cullingMask_(static_cast<unsigned>(camera.cullingMask)),
          plane_(&engine.System<engine::PrimitiveMeshes>().Get(engine::PrimitiveType::Plane)) {
        scene_.view = view;
        scene_.background = camera.backgroundColor;
        // The background is made opaque whatever alpha the camera's colour carries.
        scene_.background.a = 1.0F;
    }

    FrameScene Gather() {
        for (engine::Transform* root : engine_.RootTransforms()) {
            Visit(*root);
        }
        // These steps must follow the whole walk: a light, caster or ground may sit on the last
        // object visited.
        FinishLights();
        FinishShadows();
        if (!hasGround_) {
            MeshDraw ground;
            ground.mesh = plane_;
            ground.localToWorld =
                engine::Matrix4x4::TRS(engine::Vector3::zero(), engine::Quaternion::identity(),
                                       engine::Vector3::one() * kDefaultGroundScale);
            ground.color = kDefaultGroundColor;
            scene_.opaque.push_back(ground);
        }
        // Blending depends on drawing order, so see-through meshes have to go from the farthest to
        // the nearest.
        SortBackToFront(scene_.transparent, view_);
        return std::move(scene_);
    }

private:
    // An inactive object ends the walk for its whole branch. A layer the camera does not show
    // hides only the object itself; its children are still visited, as they may be on other
    // layers.
    void Visit(engine::Transform& node) {
        engine::GameObject& object = node.gameObject();
        if (!object.activeInHierarchy()) {
            return;
        }
        // Layer 5 tests bit 32 of the mask. The clamp keeps the shift inside the 32 bits, where a
        // larger one would be undefined.
        const unsigned layerBit = 1U << static_cast<unsigned>(std::clamp(object.layer(), 0, 31));
        if ((cullingMask_ & layerBit) != 0U) {
            for (const auto& component : object.components()) {
                Take(*component);
            }
        }
        for (engine::Transform* child : node.children()) {
            Visit(*child);
        }
    }

    // The first matching kind takes the component, so a new kind that derives from one listed here
    // must be tested before its base. Kinds that match nothing are passed over.
    void Take(engine::Component& component) {
        if (!component.isActiveAndEnabled()) {
            return;
        }
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(&component)) {
            TakeMesh(*renderer);
        } else if (auto* line = dynamic_cast<engine::LineRenderer*>(&component)) {
            AppendLine(scene_.glows, line->WorldPositions(), line->loop, line->startWidth,
                       line->endWidth, line->startColor, line->endColor, view_);
        } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(&component)) {
            for (const engine::Particle& particle : particles->particles()) {
                AppendFacingQuad(scene_.glows, particle.position, 0.5F * particle.size,
                                 particle.color, kParticleEdge, view_);
            }
        } else if (auto* projector = dynamic_cast<engine::Projector*>(&component)) {
            TakeProjector(*projector);
        } else if (auto* text = dynamic_cast<engine::TextMesh*>(&component)) {
            // Only the pointer is kept, so the label must outlive the scene's use.
            scene_.labels.push_back(text);
        } else if (auto* light = dynamic_cast<engine::Light*>(&component)) {
            TakeLight(*light);
        } else if (auto* figure = dynamic_cast<engine::HumanoidFigure*>(&component)) {
            TakeFigure(*figure);
        } else if (auto* body = dynamic_cast<engine::Rigidbody*>(&component)) {
            // A body whose look is set not to cast shadows (small loose pieces) leaves none.
            const auto* look = body->gameObject().GetComponentInChildren<engine::Renderer>();
            // Kinematic bodies leave no shadow here; a body with no renderer at or below it still
            // does.
            if (!body->isKinematic() && (look == nullptr || look->castShadows)) {
                casters_.push_back(body->transform().position());
            }
        }
    }

    void TakeMesh(engine::MeshRenderer& renderer) {
        auto* filter = renderer.gameObject().GetComponent<engine::MeshFilter>();
        if (filter == nullptr) {
            return;
        }
        // The shared mesh is the filter's own one once code has asked for that.
        const engine::Mesh* mesh = filter->sharedMesh.get();
        if (mesh == nullptr || mesh->triangles.empty()) {
            return;
        }
        MeshDraw draw;
        draw.mesh = mesh;
        draw.localToWorld = renderer.transform().localToWorldMatrix();
        const engine::Material* material = renderer.sharedMaterial();
        if (material != nullptr) {
            // Without a material the draw keeps MeshDraw's own default colour and emission, and
            // counts as opaque.
            draw.color = material->color;
            if (material->IsKeywordEnabled("_EMISSION")) {
                draw.emission = material->emissionColor;
            }
        }
        if (material != nullptr && material->isTransparent()) {
            scene_.transparent.push_back(draw);
        } else {
            // Only opaque meshes can stand for the ground, so a wide pane of glass does not hold
            // back the default one. Once a ground is found, no further mesh is measured.
            hasGround_ = hasGround_ || IsGroundSized(draw);
            scene_.opaque.push_back(draw);
        }
    }

    void TakeFigure(const engine::HumanoidFigure& figure) {
        // The list is scratch space shared by all figures, so it starts each one empty while
        // keeping its storage.
        parts_.clear();
        figure.AppendParts(parts_);
        auto& primitives = engine_.System<engine::PrimitiveMeshes>();
        for (const engine::FigurePart& part : parts_) {
            MeshDraw draw;
            draw.mesh = &primitives.Get(part.primitive);
            draw.localToWorld = part.localToWorld;
            draw.color = part.color;
            (part.color.a < 1.0F ? scene_.transparent : scene_.opaque).push_back(draw);
        }
        // One caster for the whole figure, at its root, not one for each part.
        casters_.push_back(figure.transform().position());
    }

    void TakeProjector(const engine::Projector& projector) {
        const engine::Material* material = projector.material.get();
        if (material == nullptr) {
            return;
        }
        // The values are matched to ProjectorShape's fields by position, so the order here must
        // follow the struct's.
        const ProjectorShape shape{projector.transform().localToWorldMatrix(),
                                   projector.fieldOfView,
                                   projector.aspectRatio,
                                   projector.nearClipPlane,
                                   projector.farClipPlane,
                                   projector.orthographic,
                                   projector.orthographicSize};
        // The ground height is left at its default, so the lit patch lies at height 0, as the
        // shadows and the default ground do.
        AppendProjectorCone(scene_.glows, shape, material->color);
    }

    void TakeLight(const engine::Light& light) {
        engine::Color color = light.color * light.intensity;
        if (light.type == engine::LightType::Directional) {
            // The first directional light in visiting order becomes the sun; later ones are
            // dropped.
            if (!hasSun_) {
                hasSun_ = true;
                scene_.lights.sunDirection = light.transform().forward();
                scene_.lights.sunColor = color;
            }
            return;
        }
        LocalLight local;
        local.position = light.transform().position();
        local.direction = light.transform().forward();
        local.color = color;
        // Keeps the range above zero even when the light's own is zero or negative.
        local.range = std::max(light.range, 0.01F);
        if (light.type == engine::LightType::Spot) {
            // The spot angle is the full cone: 60 gives a half angle of 30 and an outer cosine of
            // about 0.866. Full strength is reached at 0.8 of that, 24 degrees, or about 0.914.
            // The clamp keeps the half angle between 0.5 and 89.5, so the inner cosine stays above
            // the outer one.
            const float halfAngle = 0.5F * std::clamp(light.spotAngle, 1.0F, 179.0F);
            local.cosOuter = std::cos(halfAngle * engine::Mathf::Deg2Rad);
            local.cosInner = std::cos(0.8F * halfAngle * engine::Mathf::Deg2Rad);
        }
        scene_.lights.local.push_back(local);
    }

    void FinishLights() {
        if (!hasSun_) {
            scene_.lights.sunDirection = engine::Vector3{0.35F, -1.0F, 0.45F}.normalized();
            scene_.lights.sunColor = kDefaultSunColor;
        }
        auto& local = scene_.lights.local;
        const engine::Vector3 eye = view_.eye;
        // Squared distances rank the same as true ones without a square root. The stable sort
        // leaves equally distant lights in visiting order, so ties do not depend on the sorting.
        // It has to come before the cut, which drops the farthest.
        std::stable_sort(local.begin(), local.end(), [eye](const auto& a, const auto& b) {
            return (a.position - eye).sqrMagnitude() < (b.position - eye).sqrMagnitude();
        });
        if (local.size() > static_cast<std::size_t>(kMaxLocalLights)) {
            local.resize(kMaxLocalLights);
        }
    }

    // One blob per spot on the ground, however many casters stand there (a figure on its
    // own rigidbody).
    void FinishShadows() {
        std::vector<engine::Vector3> placed;
        for (const engine::Vector3& caster : casters_) {
            const bool taken = std::any_of(placed.begin(), placed.end(), [&](engine::Vector3 p) {
                // Height is left out, so casters above one another share a spot. Two casters 0.2
                // apart merge, as 0.04 is below 0.09, and the one found first sets the blob's
                // place and height.
                const float dx = p.x - caster.x;
                const float dz = p.z - caster.z;
                return dx * dx + dz * dz < kShadowMergeDistance * kShadowMergeDistance;
            });
            if (taken) {
                continue;
            }
            placed.push_back(caster);
            const float height = std::max(caster.y, 0.0F);
            // A caster at height 2 has a fade of 0.5: its blob widens to 0.7 * 1.25 = 0.875 and
            // its opacity drops to 0.225. Casters below the ground count as standing on it, and
            // from height 4 up there is no blob.
            const float fade = std::clamp(1.0F - height / kShadowFadeHeight, 0.0F, 1.0F);
            if (fade > 0.0F) {
                AppendGroundBlob(scene_.shadows, {caster.x, kShadowLift, caster.z},
                                 kShadowRadius * (1.0F + 0.5F * (1.0F - fade)),
                                 kShadowOpacity * fade);
            }
        }
    }

    engine::Engine& engine_;
    // Held by reference, so the caller's view must live until Gather returns; the scene gets its
    // own copy.
    const ViewMatrices& view_;
    unsigned cullingMask_;
    const engine::Mesh* plane_;
    FrameScene scene_;
    std::vector<engine::Vector3> casters_;
    std::vector<engine::FigurePart> parts_;
    bool hasSun_ = false;
    bool hasGround_ = false;
};

}  // namespace

// The camera gives only its layers and background here. Eye position and facing come from the
// view, so the two must belong to the same camera.
FrameScene GatherFrameScene(engine::Engine& engine, const engine::Camera& camera,
                            const ViewMatrices& view) {
    return Gatherer(engine, camera, view).Gather();
}

}  // namespace desktop

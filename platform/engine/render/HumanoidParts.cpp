/*
 * Builds the coloured primitives that draw one humanoid from a posed skeleton. AppendHumanoidParts
 * picks the sleeve and leg colours from the outfit, then sends head, trunk, limbs and outfit
 * extras through a PartWriter, which turns body-space placements into world matrices. Sizes and
 * offsets belong to the standard body, and bodyToWorld carries the scaling. Parts are added at the
 * end of out, and what it already holds stays.
 */
#include "platform/engine/render/HumanoidParts.h"

namespace engine {

namespace {

using humanoid::kForearm;
using humanoid::kShin;
using humanoid::kShoeOffset;
using humanoid::kShoeSize;
using humanoid::kThigh;
using humanoid::kTorso;
using humanoid::kUpperArm;

constexpr Color kEyes{0.08F, 0.06F, 0.05F, 1.0F};
constexpr Color kBadge{1.0F, 0.82F, 0.2F, 1.0F};
constexpr Color kTie{0.55F, 0.08F, 0.1F, 1.0F};
constexpr Color kShirtFront{0.95F, 0.95F, 0.93F, 1.0F};

// Holds references to the matrix and the list, so both must outlive it; it is made as a local for
// one call.
class PartWriter {
public:
    PartWriter(const Matrix4x4& toWorld, std::vector<FigurePart>& out)
        : toWorld_(toWorld), out_(out) {}

    void Add(PrimitiveType primitive, Vector3 centre, Quaternion rotation, Vector3 size,
             Color color) {
        // The size applies along the piece's own axes first, then its rotation and position, and
        // last the body's placement in the world.
        out_.push_back({primitive, toWorld_ * Matrix4x4::TRS(centre, rotation, size), color});
    }

    // A capsule from the bone's joint along its length, its rounded ends over the joints.
    void Limb(const Bone& bone, float length, float thickness, Color color) {
        // A bone runs down its own negative Y axis, so the centre lies half a length below the
        // joint. The halved Y size suits a capsule mesh two units tall: length 0.3 and thickness
        // 0.1 give 0.2, a capsule 0.4 long that reaches 0.05 past each joint.
        Add(PrimitiveType::Capsule,
            bone.start + bone.rotation * Vector3{0.0F, -length * 0.5F, 0.0F}, bone.rotation,
            {thickness, (length + thickness) * 0.5F, thickness}, color);
    }

    // A piece attached to a bone, placed in the bone's own frame.
    void On(const Bone& bone, PrimitiveType primitive, Vector3 offset, Vector3 size, Color color) {
        Add(primitive, bone.start + bone.rotation * offset, bone.rotation, size, color);
    }

private:
    const Matrix4x4& toWorld_;
    std::vector<FigurePart>& out_;
};

// Decides the forearm colour only; the upper arms take the shirt colour in every outfit.
bool LongSleeves(HumanoidOutfit outfit) {
    return outfit == HumanoidOutfit::Police || outfit == HumanoidOutfit::Suit ||
           outfit == HumanoidOutfit::Hoodie;
}

void AddHead(PartWriter& parts, const HumanoidSkeleton& body, const HumanoidLook& look) {
    const Bone face{body.headCentre, body.head.rotation};
    parts.On(face, PrimitiveType::Sphere, {}, {0.22F, 0.25F, 0.23F}, look.skin);
    parts.On(face, PrimitiveType::Sphere, {0.0F, 0.045F, -0.02F}, {0.235F, 0.2F, 0.245F},
             look.hair);
    for (float side : {-1.0F, 1.0F}) {
        parts.On(face, PrimitiveType::Sphere, {side * 0.045F, 0.02F, 0.105F}, {0.03F, 0.03F, 0.03F},
                 kEyes);
    }
}

void AddOutfit(PartWriter& parts, const HumanoidSkeleton& body, const HumanoidLook& look) {
    const Bone face{body.headCentre, body.head.rotation};
    switch (look.outfit) {
        case HumanoidOutfit::Casual:
            return;
        case HumanoidOutfit::Police:
            parts.On(face, PrimitiveType::Cylinder, {0.0F, 0.115F, 0.0F}, {0.25F, 0.035F, 0.26F},
                     look.trousers);
            parts.On(face, PrimitiveType::Cube, {0.0F, 0.085F, 0.13F}, {0.2F, 0.015F, 0.1F},
                     look.trousers);
            parts.On(body.torso, PrimitiveType::Cube, {-0.09F, 0.36F, 0.112F},
                     {0.05F, 0.06F, 0.012F}, kBadge);
            return;
        case HumanoidOutfit::Suit:
            // The torso's front face is at Z 0.11, half its depth of 0.22. The shirt front reaches
            // 0.115 and the tie 0.121, so each layer shows in front of the one behind it.
            parts.On(body.torso, PrimitiveType::Cube, {0.0F, 0.4F, 0.111F}, {0.12F, 0.16F, 0.008F},
                     kShirtFront);
            parts.On(body.torso, PrimitiveType::Cube, {0.0F, 0.3F, 0.116F}, {0.05F, 0.3F, 0.01F},
                     kTie);
            return;
        case HumanoidOutfit::Hoodie:
            parts.On(body.torso, PrimitiveType::Sphere, {0.0F, 0.52F, -0.1F}, {0.3F, 0.2F, 0.18F},
                     look.shirt);
            return;
        case HumanoidOutfit::Dress:
            parts.On(body.hips, PrimitiveType::Cone, {0.0F, -0.12F, 0.0F}, {0.56F, 0.7F, 0.46F},
                     look.shirt);
            return;
    }
}

}  // namespace

void AppendHumanoidParts(const HumanoidSkeleton& body, const HumanoidLook& look,
                         const Matrix4x4& bodyToWorld, std::vector<FigurePart>& out) {
    PartWriter parts(bodyToWorld, out);
    const bool dress = look.outfit == HumanoidOutfit::Dress;
    const Color forearm = LongSleeves(look.outfit) ? look.shirt : look.skin;
    // Under a dress the legs are bare and the hips take the shirt colour, to match the skirt that
    // AddOutfit adds.
    const Color legs = dress ? look.skin : look.trousers;
    AddHead(parts, body, look);
    parts.On(body.torso, PrimitiveType::Cube, {0.0F, kTorso * 0.49F, 0.0F}, {0.38F, kTorso, 0.22F},
             look.shirt);
    parts.On(body.hips, PrimitiveType::Cube, {0.0F, 0.03F, 0.0F}, {0.34F, 0.16F, 0.2F},
             dress ? look.shirt : look.trousers);
    for (std::size_t i = 0; i < 2; ++i) {
        parts.Limb(body.upperArm[i], kUpperArm, 0.1F, look.shirt);
        parts.Limb(body.forearm[i], kForearm, 0.085F, forearm);
        // The skeleton gives the hand only as a point, so it borrows the forearm's rotation.
        parts.Add(PrimitiveType::Sphere, body.hand[i], body.forearm[i].rotation,
                  {0.09F, 0.1F, 0.07F}, look.skin);
        parts.Limb(body.thigh[i], kThigh, 0.15F, legs);
        parts.Limb(body.shin[i], kShin, 0.12F, legs);
        parts.On(body.foot[i], PrimitiveType::Cube, kShoeOffset, kShoeSize, look.shoes);
    }
    AddOutfit(parts, body, look);
}

}  // namespace engine

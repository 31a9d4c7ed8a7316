/*
 * Builds the primitive meshes in code. Meshes::Create makes an empty mesh, wraps it in a
 * MeshBuilder and calls the function for the shape. Round shapes are lists of rings that Lathe
 * joins into strips, with Disc for flat caps; cube and quad are made of Faces, and the plane is a
 * grid. The builder writes to the mesh's lists directly, so Create updates bounds and version at
 * the end.
 */
#include "platform/engine/render/Meshes.h"

#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kRoundSegments = 24;
constexpr int kSphereRings = 16;
constexpr int kPlaneCells = 10;

// One ring of a surface of revolution around Y: its radius and height, and the outward normal
// split into its part away from the axis and its part along Y.
struct Ring {
    float radius;
    float y;
    // Only the direction of (normalOut, normalUp) matters, as Lathe normalises it.
    float normalOut;
    float normalUp;
    float v;
};

// Grows positions, normals and uv together, so one index serves all three. It keeps a reference,
// so the mesh has to outlive it.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    int Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uv.push_back(uv);
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }

    void Triangle(int a, int b, int c) { mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c}); }

    // Four corners in order around the face; wound so that the face looks along `normal`.
    void Face(const std::array<Vector3, 4>& corners, Vector3 normal) {
        constexpr std::array<Vector2, 4> kUv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        std::array<int, 4> index{};
        for (std::size_t i = 0; i < 4; ++i) {
            index[i] = Vertex(corners[i], normal, kUv[i]);
        }
        // The corners may run either way round. For the quad, edges (1,0,0) and (1,1,0) give
        // (0,0,1), against its normal (0,0,-1), so the second branch swaps two corners of each
        // triangle.
        const Vector3 facing = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (Vector3::Dot(facing, normal) > 0.0F) {
            Triangle(index[0], index[1], index[2]);
            Triangle(index[0], index[2], index[3]);
        } else {
            Triangle(index[0], index[2], index[1]);
            Triangle(index[0], index[3], index[2]);
        }
    }

    // Rings from the bottom up, joined by strips; the seam column is doubled for the texture.
    void Lathe(const std::vector<Ring>& rings) {
        // 24 segments need 25 columns: the last lies on the first but has u 1 instead of 0, so the
        // texture does not run backwards across the final segment.
        const int columns = kRoundSegments + 1;
        const int first = static_cast<int>(mesh_.vertices.size());
        for (const Ring& ring : rings) {
            for (int j = 0; j < columns; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(kRoundSegments);
                const float angle = u * 2.0F * Mathf::PI;
                const float s = Mathf::Sin(angle);
                const float c = Mathf::Cos(angle);
                // Angle 0 points to +Z and a quarter turn to +X. A ring of radius 0 still gets 25
                // vertices, so each column keeps its own normal and u at a cone's tip.
                Vertex({ring.radius * s, ring.y, ring.radius * c},
                       Vector3{ring.normalOut * s, ring.normalUp, ring.normalOut * c}.normalized(),
                       {u, ring.v});
            }
        }
        for (int i = 0; i + 1 < static_cast<int>(rings.size()); ++i) {
            for (int j = 0; j < kRoundSegments; ++j) {
                // Ring 1, column 2 is first + 27, and the vertex above it first + 52. The
                // triangles run clockwise seen from outside only because the rings are ordered
                // upwards.
                const int lower = first + i * columns + j;
                const int upper = lower + columns;
                Triangle(lower, upper + 1, upper);
                Triangle(lower, lower + 1, upper + 1);
            }
        }
    }

    // A flat round cap at height y, facing up or down.
    void Disc(float y, float radius, bool facingUp) {
        const Vector3 normal = facingUp ? Vector3::up() : Vector3::down();
        // The cap needs its own rim vertices: their normals are vertical, while those of the side
        // point outwards.
        const int centre = Vertex({0, y, 0}, normal, {0.5F, 0.5F});
        for (int j = 0; j <= kRoundSegments; ++j) {
            const float angle =
                static_cast<float>(j) / static_cast<float>(kRoundSegments) * 2.0F * Mathf::PI;
            const float s = Mathf::Sin(angle);
            const float c = Mathf::Cos(angle);
            Vertex({radius * s, y, radius * c}, normal, {0.5F + 0.5F * s, 0.5F + 0.5F * c});
        }
        for (int j = 0; j < kRoundSegments; ++j) {
            const int a = centre + 1 + j;
            // The rim runs from +Z towards +X, clockwise seen from above, so a cap facing down
            // swaps two corners. The repeated last rim vertex makes a + 1 valid for the final
            // slice.
            if (facingUp) {
                Triangle(centre, a, a + 1);
            } else {
                Triangle(centre, a + 1, a);
            }
        }
    }

private:
    Mesh& mesh_;
};

// Rings of a half sphere of radius 0.5 around height `centreY`, from latitude `fromDegrees`
// up to `toDegrees`; `vOf` maps a height to the texture's v.
void AddHemisphereRings(std::vector<Ring>& rings, float centreY, float fromDegrees, float toDegrees,
                        int count, float (*vOf)(float)) {
    // Both ends are included: -90 to 90 with count 16 gives 17 rings 11.25 degrees apart, with
    // ring 8 at latitude 0 and radius 0.5. The count divides, so it must be above 0.
    for (int i = 0; i <= count; ++i) {
        const float latitude = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                                  static_cast<float>(count)) *
                               Mathf::Deg2Rad;
        const float out = Mathf::Cos(latitude);
        const float up = Mathf::Sin(latitude);
        const float y = centreY + 0.5F * up;
        rings.push_back({0.5F * out, y, out, up, vOf(y)});
    }
}

// Each face has four vertices of its own, 24 in all, so that normals are not shared across the
// edges.
void BuildCube(MeshBuilder& build) {
    const std::array<Vector3, 6> normals = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                            Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // Two axes across the face, a quarter turn apart.
        const Vector3 u = n.y != 0.0F ? Vector3::right() : Vector3::up();
        // u must not be parallel to n, or this product would be zero; hence the other axis for top
        // and bottom. For n right, u is up and v is forward.
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5F;
        build.Face({centre - u * 0.5F - v * 0.5F, centre + u * 0.5F - v * 0.5F,
                    centre + u * 0.5F + v * 0.5F, centre - u * 0.5F + v * 0.5F},
                   n);
    }
}

void BuildSphere(MeshBuilder& build) {
    std::vector<Ring> rings;
    AddHemisphereRings(rings, 0.0F, -90.0F, 90.0F, kSphereRings, [](float y) { return y + 0.5F; });
    build.Lathe(rings);
}

void BuildCapsule(MeshBuilder& build) {
    std::vector<Ring> rings;
    auto v = [](float y) { return (y + 1.0F) * 0.5F; };
    // Each half ends in a ring of full radius, at y -0.5 and 0.5, and the strip Lathe puts between
    // those two is the straight wall. It covers v from 0.25 to 0.75.
    AddHemisphereRings(rings, -0.5F, -90.0F, 0.0F, kSphereRings / 2, v);
    AddHemisphereRings(rings, 0.5F, 0.0F, 90.0F, kSphereRings / 2, v);
    build.Lathe(rings);
}

void BuildCylinder(MeshBuilder& build) {
    build.Lathe({{0.5F, -1.0F, 1.0F, 0.0F, 0.0F}, {0.5F, 1.0F, 1.0F, 0.0F, 1.0F}});
    build.Disc(1.0F, 0.5F, true);
    build.Disc(-1.0F, 0.5F, false);
}

void BuildCone(MeshBuilder& build) {
    // The side leans in by half its height, so its normal rises by half its outward part.
    build.Lathe({{0.5F, -0.5F, 1.0F, 0.5F, 0.0F}, {0.0F, 0.5F, 1.0F, 0.5F, 1.0F}});
    build.Disc(-0.5F, 0.5F, false);
}

void BuildPlane(MeshBuilder& build) {
    // The plane is 10 units a side, with 121 vertices and 200 triangles.
    constexpr float kHalf = 5.0F;
    constexpr int kColumns = kPlaneCells + 1;
    for (int row = 0; row < kColumns; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const float u = static_cast<float>(column) / kPlaneCells;
            const float v = static_cast<float>(row) / kPlaneCells;
            build.Vertex({-kHalf + 2.0F * kHalf * u, 0.0F, -kHalf + 2.0F * kHalf * v},
                         Vector3::up(), {u, v});
        }
    }
    for (int row = 0; row < kPlaneCells; ++row) {
        for (int column = 0; column < kPlaneCells; ++column) {
            // Row 1, column 2 is vertex 13, and the one ahead of it is 24.
            const int a = row * kColumns + column;
            const int ahead = a + kColumns;
            // Seen from above, +Z ahead and +X to the right, clockwise.
            build.Triangle(a, ahead, ahead + 1);
            build.Triangle(a, ahead + 1, a + 1);
        }
    }
}

// Faces -Z, so a viewer looking along +Z sees its front.
void BuildQuad(MeshBuilder& build) {
    build.Face({Vector3{-0.5F, -0.5F, 0.0F}, Vector3{0.5F, -0.5F, 0.0F}, Vector3{0.5F, 0.5F, 0.0F},
                Vector3{-0.5F, 0.5F, 0.0F}},
               Vector3::back());
}

}  // namespace

std::string_view ToString(PrimitiveType type) {
    // The enumerator's value is the index, here and in ParsePrimitiveType, so table and enum have
    // to keep the same order. at() throws for a value beyond the table.
    return kPrimitiveNames.at(static_cast<std::size_t>(type));
}

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    for (std::size_t i = 0; i < kPrimitiveNames.size(); ++i) {
        // The match is exact, so upper and lower case count.
        if (kPrimitiveNames[i] == name) {
            return static_cast<PrimitiveType>(i);
        }
    }
    return std::nullopt;
}

std::unique_ptr<Mesh> Meshes::Create(PrimitiveType type) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(std::string(ToString(type)));
    MeshBuilder build(*mesh);
    // A type without a case here would come out as a named but empty mesh.
    switch (type) {
        case PrimitiveType::Sphere:
            BuildSphere(build);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(build);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(build);
            break;
        case PrimitiveType::Cube:
            BuildCube(build);
            break;
        case PrimitiveType::Plane:
            BuildPlane(build);
            break;
        case PrimitiveType::Quad:
            BuildQuad(build);
            break;
        case PrimitiveType::Cone:
            BuildCone(build);
            break;
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine

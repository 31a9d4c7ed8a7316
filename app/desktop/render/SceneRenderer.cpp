/*
 * Gathers the scene through the main camera, then draws it in passes whose GL state builds on the
 * pass before. Opaque meshes write depth; shadows, transparent meshes and glows then blend while
 * testing against that depth without writing it. DrawMeshes serves both mesh passes through the
 * lit program and the mesh cache, and DrawEffects serves shadows and glows through one shared
 * vertex buffer. Draw puts the state back for the UI before it returns the gathered scene.
 */
#include "app/desktop/render/SceneRenderer.h"

#include <array>
#include <cstddef>

#include "app/desktop/render/GlConventions.h"
#include "app/desktop/render/Shaders.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewSystem.h"

namespace desktop {
namespace {

// The lit shader mixes these two by the normal's height: straight up takes all sky, straight down
// all ground, sideways half of each.
const engine::Color kSkyAmbient{0.36F, 0.38F, 0.42F, 1.0F};
const engine::Color kGroundAmbient{0.2F, 0.19F, 0.18F, 1.0F};

void SetMatrix(GLint location, const engine::Matrix4x4& matrix) {
    // GL_FALSE means no transposing, so the values have to lie column by column.
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.values.data());
}

// The inverse transpose of the upper 3x3, which keeps normals at right angles to surfaces
// under uneven scaling.
std::array<float, 9> NormalMatrix(const engine::Matrix4x4& localToWorld) {
    const engine::Matrix4x4 inverseTranspose = localToWorld.inverse().transpose();
    std::array<float, 9> result{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Also column by column: row 2 of column 1 lands at index 5.
            result[static_cast<std::size_t>(column * 3 + row)] = inverseTranspose(row, column);
        }
    }
    return result;
}

void SetColor3(GLint location, engine::Color color) {
    glUniform3f(location, color.r, color.g, color.b);
}

void SetVector3(GLint location, engine::Vector3 vector) {
    glUniform3f(location, vector.x, vector.y, vector.z);
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    auto lit = ShaderProgram::Build("lit", shaders::kLitVertex, shaders::kLitFragment);
    auto effect = ShaderProgram::Build("effect", shaders::kEffectVertex, shaders::kEffectFragment);
    // Both programs are built before this test, so one run logs the errors of both.
    if (!lit || !effect) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(*lit), std::move(*effect)));
}

SceneRenderer::SceneRenderer(ShaderProgram lit, ShaderProgram effect)
    : lit_(std::move(lit)), effect_(std::move(effect)) {
    // The layout is recorded once here, matching locations 0 to 3 of the effect vertex shader;
    // DrawEffects only replaces the buffer's contents.
    glGenVertexArrays(1, &effectArray_);
    glBindVertexArray(effectArray_);
    glGenBuffers(1, &effectBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, radial)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, edge)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    // The programs and the mesh cache free their own GL objects after this body, so the context
    // must outlast the whole object.
    glDeleteVertexArrays(1, &effectArray_);
    glDeleteBuffers(1, &effectBuffer_);
}

std::optional<FrameScene> SceneRenderer::Draw(engine::Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine.System<engine::ViewSystem>().mainCamera();
    // This path returns before EndFrame, so cached meshes do not age while there is no camera.
    if (camera == nullptr) {
        glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return std::nullopt;
    }
    const ViewMatrices view = ViewMatricesOf(*camera);
    FrameScene scene = GatherFrameScene(engine, *camera, view);

    glClearColor(scene.background.r, scene.background.g, scene.background.b, 1.0F);
    // glClear obeys the depth mask; were it off, the last frame's depths would stay and hide new
    // surfaces.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(scene.opaque, scene, view);

    // Everything after the opaque pass blends over it without hiding what comes later.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Pulls the shadow blobs slightly towards the eye, so one lying on a surface does not flicker
    // against it in the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0F, -1.0F);
    // Effects are drawn from both sides, while the transparent meshes between them need culling
    // back on.
    glDisable(GL_CULL_FACE);
    DrawEffects(scene.shadows, view);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // With depth writes off, the order of this list alone decides which transparent surface covers
    // which.
    DrawMeshes(scene.transparent, scene, view);
    glDisable(GL_CULL_FACE);
    DrawEffects(scene.glows, view);

    // GL's defaults again for the UI pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    // Must follow both mesh passes, so that everything they fetched already carries this frame's
    // stamp.
    meshes_.EndFrame();
    return scene;
}

void SceneRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, const FrameScene& scene,
                               const ViewMatrices& view) {
    if (draws.empty()) {
        return;
    }
    lit_.Use();
    SetMatrix(lit_.Uniform("u_viewProjection"), view.viewProjection);
    SetVector3(lit_.Uniform("u_eye"), view.eye);
    // The shader negates this direction and uses it as a unit vector without normalizing it again.
    SetVector3(lit_.Uniform("u_sunDirection"), scene.lights.sunDirection.normalized());
    SetColor3(lit_.Uniform("u_sunColor"), scene.lights.sunColor);
    SetColor3(lit_.Uniform("u_skyAmbient"), kSkyAmbient);
    SetColor3(lit_.Uniform("u_groundAmbient"), kGroundAmbient);

    // Lights are packed three floats each, so light 2 starts at index 6. The list must not exceed
    // kMaxLocalLights, and that limit must not exceed the shader's array size of 8.
    const auto& local = scene.lights.local;
    std::array<float, 3 * kMaxLocalLights> positions{};
    std::array<float, 3 * kMaxLocalLights> directions{};
    std::array<float, 3 * kMaxLocalLights> colors{};
    std::array<float, 3 * kMaxLocalLights> shapes{};
    for (std::size_t index = 0; index < local.size(); ++index) {
        const LocalLight& light = local[index];
        const std::size_t at = index * 3;
        positions[at] = light.position.x;
        positions[at + 1] = light.position.y;
        positions[at + 2] = light.position.z;
        directions[at] = light.direction.x;
        directions[at + 1] = light.direction.y;
        directions[at + 2] = light.direction.z;
        colors[at] = light.color.r;
        colors[at + 1] = light.color.g;
        colors[at + 2] = light.color.b;
        // At half its range a light keeps a quarter of its strength, since the shader squares the
        // falloff. A cosOuter of -1 or less skips the cone test, so the light shines all round.
        shapes[at] = light.range;
        shapes[at + 1] = light.cosOuter;
        shapes[at + 2] = light.cosInner;
    }
    const auto count = static_cast<GLsizei>(local.size());
    // Set even when it is zero, because a uniform keeps its value from earlier draws.
    glUniform1i(lit_.Uniform("u_lightCount"), count);
    if (count > 0) {
        glUniform3fv(lit_.Uniform("u_lightPosition"), count, positions.data());
        glUniform3fv(lit_.Uniform("u_lightDirection"), count, directions.data());
        glUniform3fv(lit_.Uniform("u_lightColor"), count, colors.data());
        glUniform3fv(lit_.Uniform("u_lightShape"), count, shapes.data());
    }

    // Looked up once here rather than for each draw.
    const GLint model = lit_.Uniform("u_model");
    const GLint normalMatrix = lit_.Uniform("u_normalMatrix");
    const GLint color = lit_.Uniform("u_color");
    const GLint emission = lit_.Uniform("u_emission");
    for (const MeshDraw& draw : draws) {
        const GpuMesh* gpu = meshes_.Get(*draw.mesh);
        // A mesh the cache refuses is skipped and the rest still draw.
        if (gpu == nullptr) {
            continue;
        }
        SetMatrix(model, draw.localToWorld);
        const std::array<float, 9> normals = NormalMatrix(draw.localToWorld);
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, normals.data());
        glUniform4f(color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SetColor3(emission, draw.emission);
        // A mirroring transform reverses a triangle's winding, so the front face is chosen per
        // draw; otherwise culling would remove the wrong side.
        glFrontFace(FrontFaceFor(draw.localToWorld));
        glBindVertexArray(gpu->vertexArray);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::DrawEffects(const EffectMesh& mesh, const ViewMatrices& view) {
    if (mesh.empty()) {
        return;
    }
    effect_.Use();
    SetMatrix(effect_.Uniform("u_viewProjection"), view.viewProjection);
    glBindVertexArray(effectArray_);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so glBufferData needs the
    // buffer bound here.
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    // Fresh storage on each call lets the glows reuse the buffer that the shadows were just drawn
    // from.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(EffectVertex)),
                 mesh.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.size()));
}

}  // namespace desktop

/*
 * Engine-facing helpers of the toolbox that quit the game, paint a mesh in one colour and place a
 * packaged resource in the scene.
 */
#include "sdk/Utils.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/Resources.h"
#include "sdk/ResourcesObject.h"

namespace BrimoSDKSlim {

void Utils::QuitApplication() {
    engine::Application::Quit();
}

void Utils::SetVertexColor(engine::Color i_Color, engine::Mesh& i_Mesh) {
    // Replaces the old colours and sizes the array to the vertices: 4 vertices get 4 equal
    // entries, an empty mesh none.
    i_Mesh.colors.assign(i_Mesh.vertices.size(), i_Color);
    i_Mesh.MarkChanged();
}

engine::GameObject* Utils::InstantiateResourcesObject(const ResourcesObject& i_Object) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        engine::Log::Error("Utils-InstantiateResourcesObject: no game is running to place \"" +
                           i_Object.m_Path + "\" in");
        return nullptr;
    }
    // The loader logs a missing resource.
    const auto original = engine->resources().LoadTemplate(i_Object.m_Path);
    // Callers must expect null, both without an engine and for a missing resource.
    return original != nullptr ? engine->Instantiate(*original) : nullptr;
}

}  // namespace BrimoSDKSlim

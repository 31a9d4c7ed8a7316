#pragma once

// A glass panel of the bridge. A marked panel shatters when the player stands on it: the panel
// goes, its shattered copy takes its place, and the blast throws the pieces (and anything else
// loose nearby) apart.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class MeshRenderer;
}

class Break : public engine::Behaviour {
public:
    // The name of the template of the shattered panel (loose pieces with physics bodies).
    std::string brokenObject;
    float radius = 0.0F;
    // Multiplied by the level's forceGlassBreak.
    float power = 0.0F;
    float upwards = 0.0F;
    bool istempered = false;
    engine::Ref<engine::MeshRenderer> renderer_;
    bool isGlass = true;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    // Does nothing unless the panel is glass and marked to shatter.
    void BreakGlass();

private:
    void PlacePieces(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
};

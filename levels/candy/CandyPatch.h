#pragma once

// One pre-cut piece of a candy model. It is held in place until a held pointer passes over it;
// then it breaks loose, falls away with a small random spin and tells its candy which layer it
// came from.

#include <cstdint>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class MeshCollider;
class Rigidbody;
}  // namespace engine

class Candy;

class CandyPatch : public engine::Behaviour {
public:
    enum class Type : std::int32_t { Inner = 0, Outer = 1 };

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::MeshCollider> collider_;
    engine::Ref<Candy> candy;
    Type type = Type::Inner;
    float rotValue = 1.0F;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Init();
    void SetPathch();

    void OnPointerEnter() override;
    void OnPointerDown() override;

private:
    void Cut();
    void ActivatePatch();
};

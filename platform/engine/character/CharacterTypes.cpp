/*
 * Registers ThirdPersonCharacter, the component type of the character kit.
 */
#include "platform/engine/character/CharacterTypes.h"

#include "platform/engine/character/ThirdPersonCharacter.h"
#include "platform/engine/core/TypeOf.h"

namespace engine {

void RegisterCharacterTypes() {
    RegisterType<ThirdPersonCharacter>();
}

}  // namespace engine

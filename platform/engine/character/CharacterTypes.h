#pragma once

namespace engine {

// Makes the character kit's components known to scene files by name.
void RegisterCharacterTypes();

}  // namespace engine

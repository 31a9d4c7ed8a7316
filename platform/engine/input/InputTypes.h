#pragma once

namespace engine {

// Makes the input part's components known to scene files.
void RegisterInputTypes();

}  // namespace engine

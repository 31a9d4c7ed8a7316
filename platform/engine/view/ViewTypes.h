#pragma once

namespace engine {

// Makes the view part's components known to scene files.
void RegisterViewTypes();

}  // namespace engine

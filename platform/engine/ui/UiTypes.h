#pragma once

namespace engine {

// Makes the UI part's components known to scene files.
void RegisterUiTypes();

}  // namespace engine

#pragma once

// Makes the components that several level kinds share known to scene files by name.
void RegisterLevelKitTypes();

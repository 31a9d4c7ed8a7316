#pragma once

// Makes the settings and sound components known to scene files by name.
void RegisterSettingsTypes();

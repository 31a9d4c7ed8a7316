#pragma once

// Makes the screens' shared components (fade, popup animation, safe area) known to scene files.
void RegisterScreensTypes();

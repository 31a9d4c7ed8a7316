#pragma once

// Makes the street's exit, camera and effect components known to scene files by name.
void RegisterStreetFinishTypes();

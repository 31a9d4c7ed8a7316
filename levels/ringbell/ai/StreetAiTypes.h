#pragma once

// Makes the street's walkers, waypoints and police known to scene files.
void RegisterStreetAiTypes();

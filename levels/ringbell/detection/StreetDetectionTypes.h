#pragma once

// Makes the street's watchers and heat bar known to scene files.

void RegisterStreetDetectionTypes();

#pragma once

// Registers the street's bells, doors and the trigger-driven rig with the scene loader.
void RegisterStreetPlayerTypes();

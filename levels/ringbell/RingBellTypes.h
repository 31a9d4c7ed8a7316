#pragma once

// Makes the street's components known to scene files by name.
void RegisterRingBellTypes();

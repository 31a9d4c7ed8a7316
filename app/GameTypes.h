#pragma once

// Makes every component and asset type of the engine and the game known by name, before any
// scene loads.
void RegisterGameTypes();

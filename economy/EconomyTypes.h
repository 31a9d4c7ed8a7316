#pragma once

// Makes the currency's components known to scene files by name.
void RegisterEconomyTypes();

#pragma once

// Makes the glass bridge's rows, panels and lamps known to scene files.

void RegisterBridgeTypes();

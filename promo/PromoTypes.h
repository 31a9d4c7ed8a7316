#pragma once

// Registers the remote settings, the cross-promotion and the rate-us types.
void RegisterPromoTypes();

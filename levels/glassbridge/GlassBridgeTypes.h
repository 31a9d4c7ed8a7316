/*
 * Declares the single entry point that registers the glass level's types.
 */
#pragma once

void RegisterGlassBridgeTypes();

/*
 * Declares the single call that registers the red-light level's types.
 */
#pragma once

void RegisterRedLightTypes();

/*
 * Declares the call that registers the candy level's component types.
 */
#pragma once

void RegisterCandyTypes();

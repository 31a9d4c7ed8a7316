#pragma once

// The object that holds the game's managers; whether it outlives scene changes is its
// DontDestroyLoad setting in the scene data.

#include "gamekit/Singleton.h"

class Managers : public Singleton<Managers> {};

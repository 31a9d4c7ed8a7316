#pragma once

// One of three dances, through "RandDance", each time the dance states are entered.

#include "levels/redlight/runners/RandomStateVariant.h"

class RandomDance final : public RandomStateVariant {
public:
    RandomDance() : RandomStateVariant("Dance", "RandDance") {}
};

#pragma once

// One of three deaths, through "RandDeath", each time the death states are entered.

#include "levels/redlight/runners/RandomStateVariant.h"

class RandomAnim final : public RandomStateVariant {
public:
    RandomAnim() : RandomStateVariant("Death", "RandDeath") {}
};

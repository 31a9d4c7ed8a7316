#pragma once

// The game-side entry for level events. Nothing is sent to an analytics service from here: the
// event is only written to the log, so a run shows what a service would have been told.

#include <string>

#include "platform/engine/core/Behaviour.h"

enum class GAEvent { None = 0, Started = 1, Failed = 2, Completed = 3 };

class AnalyticsManager : public engine::Behaviour {
public:
    static void GA_Event(GAEvent gAEvent, const std::string& parameterValue);
};

// A level number as level events carry it: at least two digits ("03", "12").
std::string LevelEventNumber(int level);

/*
 * Gives both Facebook event calls empty bodies, so their arguments are ignored.
 */
#include "analytics/FBAnalytics.h"

void FBAnalytics::FacebookEvent(FbEvent /*fbEvent*/, int /*level*/) {
}

void FBAnalytics::LogAchieveLevelEvent(const std::string& /*level*/) {
}

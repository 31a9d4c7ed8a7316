/*
 * Sets the debug switch before opening the log file; with no file named, the short circuit makes
 * the result true.
 */
#include "app/GameLog.h"

#include "platform/engine/log/Log.h"

bool StartGameLog(const GameOptions& options) {
    engine::Log::SetDebugEnabled(options.verbose);
    return options.logFile.empty() || engine::Log::SetFile(options.logFile);
}

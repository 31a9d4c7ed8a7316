#pragma once

// The warnings and errors a log capture holds, one per line: empty when a run went cleanly, and
// readable in a failed expectation when it did not.

#include <string>

#include "platform/engine/log/Log.h"

namespace testing_support {

inline std::string WarningsAndErrors(const engine::LogCapture& log) {
    std::string lines;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.level >= engine::LogLevel::Warning) {
            lines += line.text + "\n";
        }
    }
    return lines;
}

}  // namespace testing_support

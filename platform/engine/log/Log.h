#pragma once

// The game's debug log: plain text lines with a severity, written to the console and, when set,
// to a file. Sinks can be added (tests capture lines with LogCapture). Main thread only, except
// that writing a line is serialised so a service thread may log too.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are for tracing what happens many times a second: sinks always get them, the
// console and the file only when debug output is on.
enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = std::uint64_t;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Console output is on by default; headless tools may silence it.
    static void SetConsoleEnabled(bool enabled);
    // Off by default: debug lines then reach only the sinks.
    static void SetDebugEnabled(bool enabled);
    // Appends every line to this file as well; an empty path stops writing to a file.
    // Returns false (and logs why) when the file cannot be opened.
    static bool SetFile(const std::filesystem::path& path);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsPart(std::string_view part) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::SinkId id_;
};

}  // namespace engine

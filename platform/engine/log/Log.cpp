/*
 * Sends each log line to the console, an optional file and the registered sinks, all held in one
 * shared state behind a mutex. The severity helpers all end in Write, which escapes and shortens
 * the text first, writes the outputs under the lock and calls the sinks after releasing it.
 * LogCapture is such a sink, registered for as long as the object lives.
 */
#include "platform/engine/log/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    bool debug = false;
    std::ofstream file;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextSinkId = 1;
};

// Built on first use, so logging already works during the start-up of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Lines quote outside text (addresses, file contents): a newline in it must not forge a line of
// its own, and one line never carries a whole file.
constexpr std::size_t kMaxLineBytes = 2000;

std::string Printable(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    const std::string_view kept = text.substr(0, kMaxLineBytes);
    std::string line;
    line.reserve(kept.size());
    for (const char c : kept) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control codes;
        // the cast lets UTF-8 text through unchanged.
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (code < 0x20 || code == 0x7f) {
            // The two hex digits come from the high and low half of the byte: 0x1b is written as
            // \x1b.
            line += "\\x";
            line += kHex[code >> 4U];
            line += kHex[code & 0xfU];
        } else {
            line += c;
        }
    }
    // Counts input bytes, not escaped ones: a text of 2500 bytes ends in "... (500 more bytes)".
    if (text.size() > kept.size()) {
        line += "... (" + std::to_string(text.size() - kept.size()) + " more bytes)";
    }
    return line;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value that is none of the enumerators.
    return "info";
}

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const LogLine line{level, Printable(text)};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        const bool shown = level != LogLevel::Debug || state.debug;
        if (shown && state.console) {
            const bool plain = level == LogLevel::Info || level == LogLevel::Debug;
            std::ostream& out = plain ? std::cout : std::cerr;
            if (level != LogLevel::Info) {
                out << ToString(level) << ": ";
            }
            out << line.text << '\n';
            out.flush();
        }
        if (shown && state.file.is_open()) {
            // Printable has already escaped tabs in the text, so the first tab in a file line
            // always ends the level.
            state.file << ToString(level) << '\t' << line.text << '\n';
            state.file.flush();
        }
        // Works on a copy, so a sink may add or remove sinks while it runs; the change counts from
        // the next line logged.
        sinks.reserve(state.sinks.size());
        for (const auto& entry : state.sinks) {
            sinks.push_back(entry.second);
        }
    }
    // Sinks run outside the lock so they may log themselves.
    for (const Sink& sink : sinks) {
        sink(line);
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetDebugEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().debug = enabled;
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    {
        // The inner scope frees the mutex before Error is called below; Write takes the same
        // non-recursive mutex and would otherwise deadlock.
        std::lock_guard lock(state.mutex);
        // An ofstream that is already open refuses another open. If the new file fails, file
        // output therefore stays off.
        state.file.close();
        if (path.empty()) {
            return true;
        }
        state.file.open(path, std::ios::app);
        if (state.file.is_open()) {
            return true;
        }
    }
    Error("Cannot open the log file " + path.string());
    return false;
}

Log::SinkId Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
    const SinkId id = State().nextSinkId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this object's address, which is why copying is deleted. lines_ is declared before
// id_, so it exists before the first line can arrive.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsPart(std::string_view part) const {
    return std::ranges::any_of(
        lines_, [part](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

// Compares whole lines in their escaped form: a logged tab has to be searched for as a backslash
// and a t.
std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(lines_, [text](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine

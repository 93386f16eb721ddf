/*
 * Sends log lines to stderr and to registered sinks, all kept in one shared state. LogCapture
 * builds on this: it registers a sink that stores lines and, on destruction, removes it and
 * restores the earlier echo setting.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace dg {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (s.echo) {
        // A string_view need not end in a zero, so the length is passed along. Only stderr gets
        // the prefix; sinks receive the level itself.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so an old id cannot remove a newer sink.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}
bool Log::Echo() {
    return State().echo;
}

LogCapture::LogCapture(bool silence) : previousEcho_(Log::Echo()) {
    if (silence) Log::SetEcho(false);
    // The sink holds this, so the destructor must remove it.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::SetEcho(previousEcho_);
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace dg

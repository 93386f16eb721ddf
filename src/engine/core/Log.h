#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to stderr (unless silenced) and to every sink.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetEcho(bool echo);
    static bool Echo();
};

// Collects log lines for the lifetime of the object (tests read what was logged).
class LogCapture {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
    int sink_ = 0;
    bool previousEcho_ = true;
};

}  // namespace dg

#pragma once
// The engine log: three levels, echoed to stderr and kept in memory so tests and scripts can read it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when a line since `fromLine` contains `text`.
    bool Contains(std::string_view text, std::size_t fromLine = 0) const;
    void Clear() { lines_.clear(); }
    bool echoToStderr = true;
    // When above 0, the oldest half of the kept lines is dropped once this many are kept (a long window
    // session); 0 keeps every line, as tests and scripts need.
    std::size_t maxLines = 0;

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine

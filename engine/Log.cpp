#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // A long play in a window keeps only the latest lines in memory; everything still reaches stderr.
    if (maxLines > 0 && lines_.size() >= maxLines)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
    lines_.push_back({level, std::string(text)});
    if (echoToStderr) {
        // One fwrite per line so lines from a crashing run are not interleaved half-way.
        std::string line = Prefix(level);
        line.append(text);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

bool Log::Contains(std::string_view text, std::size_t fromLine) const {
    for (std::size_t i = fromLine; i < lines_.size(); ++i)
        if (lines_[i].text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine

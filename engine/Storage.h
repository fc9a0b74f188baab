#pragma once
// Whole-file access to the two data directories. Names are plain file names ("SaveData.json"): a name with a
// path separator, "..", or a leading dot-dot is refused, so no outside text can reach another directory.
//
// Every write is atomic: a temporary file in the same directory is written, flushed and renamed over the
// target, and the directory is flushed. A crash leaves the old file or the new one, never a half or none.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Log;

enum class DataDir { Persistent, Application };

class Storage {
public:
    Storage(Log& log, std::string persistentDir, std::string applicationDir);

    const std::string& Directory(DataDir dir) const;
    // The directory joined with the name by the platform's separator; empty for a refused name.
    std::string PathOf(const std::string& name, DataDir dir = DataDir::Persistent) const;

    bool Exists(const std::string& name, DataDir dir = DataDir::Persistent) const;
    // The whole text, or nothing (missing or unreadable, with a log line for unreadable).
    std::optional<std::string> ReadText(const std::string& name, DataDir dir = DataDir::Persistent) const;
    // Atomic whole-file write; false (and an error line) when any step fails, the old file then intact.
    bool WriteText(const std::string& name, const std::string& text, DataDir dir = DataDir::Persistent);
    // Deletes the file; a missing file is no error. False only when an existing file could not be removed.
    bool Delete(const std::string& name, DataDir dir = DataDir::Persistent);
    // Renames a file aside (to keep a damaged save for later); returns the new name or empty.
    std::string KeepAside(const std::string& name, DataDir dir = DataDir::Persistent);

    static bool IsPlainName(const std::string& name);

    // Test hook: called before each step of a write ("open", "write", "flush", "rename", "syncdir");
    // returning false makes that step fail.
    std::function<bool(const std::string& step)> faultHook;

private:
    Log& log_;
    std::string persistent_;
    std::string application_;
};

}  // namespace engine

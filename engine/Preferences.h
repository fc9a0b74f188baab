#pragma once
// The preference store: integers and strings by key, kept in its own file in the persistent data directory
// and written atomically on every change. An absent integer reads 0, an absent string reads "".
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Storage;
class Log;

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    Preferences(Storage& storage, Log& log);

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Reads the file again (a runtime restart does this at construction).
    void Reload();

private:
    void Save();
    Storage& storage_;
    Log& log_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine

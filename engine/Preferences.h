#pragma once
// The preference store: integers and strings by key, kept in its own file in the persistent data directory
// and written atomically on every change. An absent integer reads 0, an absent string reads "".
// A change whose file cannot be written is undone (logged, and false returned): what the store holds is
// always what the next start will read. FailedSaves counts those, for a screen to tell the player.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Storage;
class Log;

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    Preferences(Storage& storage, Log& log);

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    bool HasKey(std::string_view key) const;
    bool SetInt(const std::string& key, int value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    int FailedSaves() const { return failedSaves_; }
    // Moves whenever what the store holds may have changed (a change kept, a reload): a reader that keeps
    // a value need read it again only when this has moved.
    std::uint64_t Revision() const { return revision_; }
    int reportedFailures = 0;  // how many of FailedSaves the game has told the player about

    // Reads the file again (a runtime restart does this at construction).
    void Reload();

private:
    bool Change(const std::function<void()>& change);
    bool Save();
    Storage& storage_;
    Log& log_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    int failedSaves_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace engine

#pragma once
// The texts shown to the player, by key, in the chosen language. Tables are assets/text/<language>.json, flat
// objects of key to text. A key missing from the chosen table falls back to English, then to the key itself.
#include <map>
#include <string>

namespace engine {

class Log;

class Localization {
public:
    explicit Localization(Log& log) : log_(log) {}
    // Reads every table in the directory (en.json, tl.json, ...).
    void LoadDirectory(const std::string& dir);
    void SetTable(const std::string& language, std::map<std::string, std::string> table);

    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }
    const std::string& Get(const std::string& key) const;
    bool Has(const std::string& key) const;

private:
    Log& log_;
    std::string language_ = "en";
    std::map<std::string, std::map<std::string, std::string>> tables_;
};

}  // namespace engine

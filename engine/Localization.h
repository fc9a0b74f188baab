#pragma once
// The texts shown to the player, by key, in the chosen language. Tables are assets/text/<language>.json and
// assets/text/<language>.<part>.json (merged into one table per language), flat objects of key to text.
// A key missing from the chosen table falls back to English, then to the key itself.
#include <map>
#include <set>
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
    // Keys with no text anywhere: Get returns a reference to its copy here (and warns once per key).
    mutable std::set<std::string> missing_;
    inline static const std::string kFallbackLanguage = "en";
};

}  // namespace engine

#pragma once
// The texts shown to the player, by key, in the chosen language. Tables are text/<language>.json and
// text/<language>.<part>.json in the assets (merged into one table per language), flat objects of key to
// text; text/index.txt names them, one file name a line, because a phone's packaged assets cannot be listed
// (the build writes the index). A key missing from the chosen table falls back to English, then to the key
// itself.
#include <map>
#include <set>
#include <string>

namespace engine {

class Log;
class Resources;

class Localization {
public:
    explicit Localization(Log& log) : log_(log) {}
    // Reads every table the assets' text/index.txt names.
    void Load(const Resources& resources);
    // Adds one table from its text; the file name ("tl.arcade.json") tells the language.
    void AddTable(const std::string& fileName, const std::string& text);
    void SetTable(const std::string& language, std::map<std::string, std::string> table);

    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }
    const std::string& Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // The table of one language (without the English fallback), or null when there is none.
    const std::map<std::string, std::string>* Table(const std::string& language) const;

private:
    Log& log_;
    std::string language_ = "en";
    std::map<std::string, std::map<std::string, std::string>> tables_;
    // Keys with no text anywhere: Get returns a reference to its copy here (and warns once per key).
    mutable std::set<std::string> missing_;
    inline static const std::string kFallbackLanguage = "en";
};

}  // namespace engine

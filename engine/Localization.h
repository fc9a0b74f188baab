#pragma once
// The texts shown to the player, by key, in the chosen language. Tables are text/<language>.json and
// text/<language>.<part>.json in the assets (merged into one table per language), flat objects of key to
// text; text/index.txt names them, one file name a line, because a phone's packaged assets cannot be listed
// (the build writes the index). A key missing from the chosen table falls back to English, then to the key
// itself.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct AssetShelf;
class Log;
class Resources;

class Localization {
public:
    // Key to text; looked up by any string without a copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using TextTable = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    explicit Localization(Log& log) : log_(log) {}
    // Reads every table the assets' text/index.txt names.
    void Load(const Resources& resources);
    // Adds one table from its text; the file name ("tl.arcade.json") tells the language.
    void AddTable(const std::string& fileName, const std::string& text);
    void SetTable(const std::string& language, TextTable table);

    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }
    // The text stays where it is (the reference holds) until the tables or the language change, which
    // gives a new Revision.
    const std::string& Get(std::string_view key) const;
    // Changes with every table added or replaced and every change of language; never the same number for
    // two Localization objects.
    std::uint64_t Revision() const { return revision_; }
    bool Has(std::string_view key) const;
    // The table of one language (without the English fallback), or null when there is none.
    const TextTable* Table(const std::string& language) const;

private:
    Log& log_;
    std::string language_ = "en";
    std::map<std::string, TextTable, std::less<>> tables_;
    // Keys with no text anywhere: Get returns a reference to its copy here (and warns once per key).
    mutable std::set<std::string, std::less<>> missing_;
    // With a shelf, a table whose text another runtime has parsed cleanly is taken from it.
    void AddTable(const std::string& fileName, const std::string& text, AssetShelf* shelf);
    inline static const std::string kFallbackLanguage = "en";
    std::uint64_t revision_ = NextRevision();
    static std::uint64_t NextRevision();
};

// One key's text for code that shows it every frame: looked up again only when the Revision changes.
class CachedText {
public:
    explicit CachedText(std::string_view key) : key_(key) {}
    const std::string& Get(const Localization& text) {
        if (!value_ || revision_ != text.Revision()) {
            value_ = &text.Get(key_);
            revision_ = text.Revision();
        }
        return *value_;
    }

private:
    std::string_view key_;  // a literal, or a string that outlives this
    const std::string* value_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace engine

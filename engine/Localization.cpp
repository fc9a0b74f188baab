/*
 * Keeps one key-to-text map per language and answers lookups from it. Load walks the index and
 * passes each listed file to AddTable, which parses it or copies an already parsed table from the
 * shelf, then merges the result into tables_. A change to a table or to the language takes a fresh
 * number from NextRevision, which tells CachedText to look its key up again.
 */
#include "engine/Localization.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// One counter serves all objects and is atomic, so two threads cannot draw the same number. It
// starts at 1, leaving CachedText's initial 0 unused.
std::uint64_t Localization::NextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Localization::Load(const Resources& resources) {
    std::optional<std::string> index = resources.ReadText(kAssetMarker);
    if (!index) {
        log_.Error(std::string("No text tables: ") + kAssetMarker + " is missing from the assets");
        return;
    }
    std::istringstream lines(*index);
    for (std::string name; std::getline(lines, name);) {
        // An index with Windows line ends leaves a carriage return here, which would fail the
        // ".json" test below.
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (name.empty() || name.front() == '#') continue;
        // Only plain file names: the index cannot point outside text/.
        if (name.find('/') != std::string::npos || name.size() < 6 ||
            name.compare(name.size() - 5, 5, ".json") != 0) {
            // The suffix alone is 5 characters, so a name needs at least 6; the size test also
            // keeps size() - 5 from wrapping around.
            log_.Warning("Text table index: \"" + name + "\" is not a table name; skipped");
            continue;
        }
        if (std::optional<std::string> text = resources.ReadText("text/" + name))
            AddTable(name, *text, resources.Shelf());
        else
            log_.Error("Text table " + name + " is listed but missing");
    }
}

void Localization::AddTable(const std::string& fileName, const std::string& text) {
    AddTable(fileName, text, nullptr);
}

void Localization::AddTable(const std::string& fileName, const std::string& text, AssetShelf* shelf) {
    // "en.json" and "en.betting.json" both add to English: each part of the game keeps its own table.
    const std::string language = fileName.substr(0, fileName.find('.'));
    const std::string what = "text table " + fileName;
    std::map<std::string, std::string> table;
    const std::map<std::string, std::string>* known = nullptr;
    if (shelf) {
        // The key is the whole text, not the file name, so an edited file never matches an old
        // entry.
        if (auto kept = shelf->textTables.find(text); kept != shelf->textTables.end()) known = &kept->second;
    }
    if (known) {
        // A copy, because the merge below moves the values out and the shelf's table must stay
        // whole.
        table = *known;
    } else {
        std::string error;
        std::optional<Json> root = detail::ParseObject(text, error);
        if (!root) {
            log_.Error("Unreadable " + what + ": " + error);
            return;
        }
        bool clean = true;
        for (auto& [key, value] : root->items()) {
            if (value.is_string()) {
                table[key] = value.get<std::string>();
            } else {
                log_.Warning("In " + what + ", \"" + key + "\" is not a text; skipped");
                clean = false;
            }
        }
        // A table with skipped entries is not kept, so its warnings appear again on the next load.
        if (shelf && clean) shelf->textTables.emplace(text, table);
    }
    revision_ = NextRevision();
    auto& merged = tables_[language];
    for (auto& [key, value] : table) {
        // The later file wins: if en.json and en.betting.json share a key, the one added last
        // supplies the text.
        if (merged.count(key)) log_.Warning("Text \"" + key + "\" is given twice for " + language);
        merged[key] = std::move(value);
    }
}

void Localization::SetTable(const std::string& language, TextTable table) {
    // Unlike AddTable, this replaces the language's whole table, so references from Get into the
    // old one end here.
    revision_ = NextRevision();
    tables_[language] = std::move(table);
}

void Localization::SetLanguage(const std::string& language) {
    if (!tables_.count(language))
        log_.Warning("No text table for language \"" + language + "\"; English shown");
    // Set even without a table, so one added later under this name takes effect.
    language_ = language;
    revision_ = NextRevision();
}

const std::string& Localization::Get(std::string_view key) const {
    for (const std::string* language : {&language_, &kFallbackLanguage}) {
        auto table = tables_.find(*language);
        if (table == tables_.end()) continue;
        auto text = table->second.find(key);
        if (text != table->second.end()) return text->second;
    }
    // The key itself is shown; kept here so the reference outlives the caller's argument.
    if (auto known = missing_.find(key); known != missing_.end()) return *known;
    log_.Warning("No text for \"" + std::string(key) + "\"");
    // Tables are searched before this set, so a text added later still replaces the key.
    return *missing_.emplace(key).first;
}

// Same search order as Get, but a miss is neither logged nor remembered.
bool Localization::Has(std::string_view key) const {
    for (const std::string* language : {&language_, &kFallbackLanguage}) {
        auto table = tables_.find(*language);
        if (table != tables_.end() && table->second.count(key)) return true;
    }
    return false;
}

const Localization::TextTable* Localization::Table(const std::string& language) const {
    auto table = tables_.find(language);
    return table == tables_.end() ? nullptr : &table->second;
}

}  // namespace engine

#include "engine/Localization.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

void Localization::LoadDirectory(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        log_.Error("No text tables in " + dir + ": " + ec.message());
        return;
    }
    for (const fs::directory_entry& entry : it) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json" || !entry.is_regular_file(ec)) continue;
        // "en.json" and "en.betting.json" both add to English: each part of the game keeps its own table.
        const std::string stem = path.stem().string();
        const std::string language = stem.substr(0, stem.find('.'));
        const std::string what = "text table " + path.filename().string();

        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<Json> root = detail::ParseObject(text.str(), error);
        if (!root) {
            log_.Error("Unreadable " + what + ": " + error);
            continue;
        }
        std::map<std::string, std::string> table;
        for (auto& [key, value] : root->items()) {
            if (value.is_string())
                table[key] = value.get<std::string>();
            else
                log_.Warning("In " + what + ", \"" + key + "\" is not a text; skipped");
        }
        auto& merged = tables_[language];
        for (auto& [key, value] : table) {
            if (merged.count(key)) log_.Warning("Text \"" + key + "\" is given twice for " + language);
            merged[key] = std::move(value);
        }
    }
}

void Localization::SetTable(const std::string& language, std::map<std::string, std::string> table) {
    tables_[language] = std::move(table);
}

void Localization::SetLanguage(const std::string& language) {
    if (!tables_.count(language))
        log_.Warning("No text table for language \"" + language + "\"; English shown");
    language_ = language;
}

const std::string& Localization::Get(const std::string& key) const {
    for (const std::string* language : {&language_, &kFallbackLanguage}) {
        auto table = tables_.find(*language);
        if (table == tables_.end()) continue;
        auto text = table->second.find(key);
        if (text != table->second.end()) return text->second;
    }
    // The key itself is shown; kept here so the reference outlives the caller's argument.
    auto [it, added] = missing_.insert(key);
    if (added) log_.Warning("No text for \"" + key + "\"");
    return *it;
}

bool Localization::Has(const std::string& key) const {
    for (const std::string* language : {&language_, &kFallbackLanguage}) {
        auto table = tables_.find(*language);
        if (table != tables_.end() && table->second.count(key)) return true;
    }
    return false;
}

}  // namespace engine

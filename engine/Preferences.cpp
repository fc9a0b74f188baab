// The store's file, "preferences.json" in the persistent data directory, is one JSON object with the integers
// and the strings apart, so a key's type survives a restart:
//
//   {"ints":{"FirstCounter":1,"WinStreak":3},"strings":{"Cooldown":"-8585..."}}
//
// Every change rewrites the whole file through the atomic write. A file that cannot be read as that shape, or
// that holds a value its type cannot hold, is kept aside (never deleted) and the store starts empty.
#include "engine/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace engine {

Preferences::Preferences(Storage& storage, Log& log) : storage_(storage), log_(log) {
    Reload();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::SetInt(const std::string& key, int value) {
    return Change([&] { values_[key] = value; });
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    return Change([&] { values_[key] = value; });
}

bool Preferences::DeleteKey(const std::string& key) {
    return Change([&] { values_.erase(key); });
}

bool Preferences::DeleteAll() {
    return Change([&] { values_.clear(); });
}

bool Preferences::Change(const std::function<void()>& change) {
    auto before = values_;
    change();
    // The file already holds this: a write would only give a full disk a chance to fail.
    if (values_ == before) return true;
    if (Save()) {
        ++revision_;
        return true;
    }
    // What the file does not hold is not kept either: the next start would not see it, so this run must
    // not act on it.
    values_ = std::move(before);
    ++failedSaves_;
    return false;
}

void Preferences::Reload() {
    values_.clear();
    ++revision_;
    FileRead read = storage_.Read(kFileName);
    if (read.outcome == ReadOutcome::Missing) return;

    std::string error = read.outcome == ReadOutcome::Ok ? std::string() : read.why;
    std::optional<Json> root;
    if (error.empty()) root = detail::ParseObject(read.text, error);
    const Json* ints = nullptr;
    const Json* strings = nullptr;
    if (root) {
        auto i = root->find("ints");
        auto s = root->find("strings");
        if (i != root->end()) ints = &*i;
        if (s != root->end()) strings = &*s;
        if ((ints && !ints->is_object()) || (strings && !strings->is_object()))
            error = "\"ints\" and \"strings\" must be objects";
    }
    // A value its type cannot hold (a number past the integers' range, a fraction, a string among the
    // integers) is damage like any other: taken as some other number it would show as nonsense ("Winner
    // Streak: -1"), so the file is set aside whole and the player told.
    std::map<std::string, std::variant<int, std::string>, std::less<>> loaded;
    if (error.empty() && ints) {
        for (auto& [key, value] : ints->items()) {
            std::optional<int> number;
            if (value.is_number_unsigned()) {
                if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    number = static_cast<int>(value.get<std::uint64_t>());
            } else if (value.is_number_integer()) {
                const std::int64_t v = value.get<std::int64_t>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    number = static_cast<int>(v);
            }
            if (!number) {
                error = "\"" + key + "\" is " + value.dump() + ", not a whole number the game keeps";
                break;
            }
            loaded[key] = *number;
        }
    }
    if (error.empty() && strings) {
        for (auto& [key, value] : strings->items()) {
            if (!value.is_string()) {
                error = "\"" + key + "\" is " + value.dump() + ", not a text";
                break;
            }
            loaded[key] = value.get<std::string>();
        }
    }
    if (!error.empty()) {
        std::string aside = storage_.KeepAside(kFileName);
        log_.Error(std::string("Preferences unreadable (") + error +
                   "); starting empty, the old file kept as " +
                   (aside.empty() ? std::string("(could not move it)") : aside));
        return;
    }
    values_ = std::move(loaded);
}

bool Preferences::Save() {
    Json ints = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else
            strings[key] = std::get<std::string>(value);
    }
    Json root = Json::object();
    root["ints"] = std::move(ints);
    root["strings"] = std::move(strings);
    // Storage has logged why the file was not written.
    if (storage_.WriteText(kFileName, detail::Dump(root))) return true;
    log_.Error("Preferences not saved");
    return false;
}

}  // namespace engine

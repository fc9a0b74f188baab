#pragma once
// Plain records to and from JSON text. A record lists its fields in declaration order:
//
//   struct PlayerStats {
//       std::int32_t myGold = 0;
//       template <class F> void Fields(F&& field) { field("myGold", myGold); }
//   };
//
// ToJson writes one compact object, keys in that order, floats in shortest round-trip form ("10.0", "0.1").
// FromJson accepts the keys in any order and keeps the defaults of missing keys (with a warning naming
// them); text that is not a whole
// record (empty, truncated, wrong types, numbers out of range, invalid UTF-8, deep nesting) gives no record
// and an error line on the log. Nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

namespace detail {
void PutField(Json& j, const char* key, std::int32_t v);
void PutField(Json& j, const char* key, float v);
void PutField(Json& j, const char* key, bool v);
void PutField(Json& j, const char* key, const std::string& v);
// Each returns an error text, empty when the value (or its absence) was fine.
std::string TakeField(const Json& j, const char* key, std::int32_t& v);
std::string TakeField(const Json& j, const char* key, float& v);
std::string TakeField(const Json& j, const char* key, bool& v);
std::string TakeField(const Json& j, const char* key, std::string& v);
// Parses text that must hold one JSON object; on failure returns nothing and sets `error`.
std::optional<Json> ParseObject(std::string_view text, std::string& error);
std::string Dump(const Json& j);
}  // namespace detail

template <class R>
std::string ToJson(R record) {
    Json j = Json::object();
    record.Fields([&](const char* key, const auto& value) { detail::PutField(j, key, value); });
    return detail::Dump(j);
}

// `what` names the text in the error line ("SaveData.json").
template <class R>
std::optional<R> FromJson(std::string_view text, Log& log, std::string_view what) {
    std::string error;
    std::optional<Json> j = detail::ParseObject(text, error);
    R record{};
    std::string missing;
    if (j) {
        record.Fields([&](const char* key, auto& value) {
            if (!error.empty()) return;
            if (!j->contains(key)) missing += std::string(missing.empty() ? "\"" : ", \"") + key + "\"";
            error = detail::TakeField(*j, key, value);
        });
    }
    if (!error.empty()) {
        log.Error(std::string("Unreadable record in ") + std::string(what) + ": " + error);
        return std::nullopt;
    }
    if (!missing.empty())
        log.Warning(std::string(what) + " has no " + missing + "; the default value is used");
    return record;
}

}  // namespace engine

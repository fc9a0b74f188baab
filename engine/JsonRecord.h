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
//
// Only the declarations of nlohmann/json are needed here: the records' writer and reader keep their JSON in
// JsonRecord.cpp, so a file that saves or loads records does not compile the whole JSON library. A file that
// works on Json values itself includes <nlohmann/json.hpp>.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// One record's object being written, field by field, in order.
class RecordWriter {
public:
    RecordWriter();
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    template <class T>
    void operator()(const char* key, const T& value) {
        PutField(*j_, key, value);
    }
    std::string Dump() const;

private:
    std::unique_ptr<Json> j_;
};

// One record's text, parsed: `error` is set when it is not one JSON object.
class RecordReader {
public:
    explicit RecordReader(std::string_view text);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    bool Parsed() const { return j_ != nullptr; }
    bool Has(const char* key) const;
    template <class T>
    std::string Take(const char* key, T& value) const {
        return TakeField(*j_, key, value);
    }
    std::string error;

private:
    std::unique_ptr<Json> j_;
};
}  // namespace detail

template <class R>
std::string ToJson(R record) {
    detail::RecordWriter out;
    record.Fields([&](const char* key, const auto& value) { out(key, value); });
    return out.Dump();
}

// `what` names the text in the error line ("SaveData.json").
template <class R>
std::optional<R> FromJson(std::string_view text, Log& log, std::string_view what) {
    detail::RecordReader in(text);
    std::string& error = in.error;
    R record{};
    std::string missing;
    if (in.Parsed()) {
        record.Fields([&](const char* key, auto& value) {
            if (!error.empty()) return;
            if (!in.Has(key)) missing += std::string(missing.empty() ? "\"" : ", \"") + key + "\"";
            error = in.Take(key, value);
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

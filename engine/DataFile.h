#pragma once
// The scenes' data files (assets/data/*.json): read and parsed in one place, so every scene reports a missing
// or broken file the same way and falls back to its built-in values.
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/JsonRecord.h"
#include "engine/fwd.h"

namespace engine {

// The JSON object of an asset file ("data/betting.json"). A missing file, text that is not one JSON object,
// or nesting deeper than the records allow gives nothing and one error line: "<path> is missing; <fallback>"
// or
// "<path> is unreadable (<reason>); <fallback>".
std::optional<Json> ReadDataObject(Runtime& runtime, const std::string& path, const std::string& fallback);

// The value of `key` when it is there with the right type (a finite number for numbers, a string for text);
// `fallback` otherwise. Unlike Json::value it never throws on a value of the wrong type.
template <class T>
T ValueOr(const Json& object, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else {
        if (!it->is_number()) return fallback;
        double v = it->template get<double>();
        return std::isfinite(v) ? static_cast<T>(v) : fallback;
    }
}

}  // namespace engine

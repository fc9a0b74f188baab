#pragma once
// The scenes' data files (assets/data/*.json): read and parsed in one place, so every scene reports a missing
// or broken file the same way and falls back to its built-in values.
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/JsonRecord.h"
#include "engine/fwd.h"

namespace engine {

// A data file's object, shared by every reader of the file.
using DataObject = std::shared_ptr<const Json>;

// The JSON object of an asset file ("data/betting.json"). A missing file, text that is not one JSON object,
// or nesting deeper than the records allow gives nothing and one error line: "<path> is missing; <fallback>"
// or
// "<path> is unreadable (<reason>); <fallback>". The assets do not change while the game runs, and scenes ask
// again at every load: a file read and parsed once is kept and handed out again, a missing or broken one is
// looked for again (and reported again) at every ask.
DataObject ReadDataObject(Runtime& runtime, const std::string& path, const std::string& fallback);

namespace detail {
// The data files a runtime has read, by path.
struct DataFileCache {
    std::map<std::string, DataObject, std::less<>> objects;
};
}  // namespace detail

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

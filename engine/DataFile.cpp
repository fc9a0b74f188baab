/*
 * Loads a JSON asset through the runtime's resources and keeps the parsed object in the runtime's
 * cache, logging an error and returning null when that fails.
 */
#include "engine/DataFile.h"

#include "engine/Runtime.h"

namespace engine {

DataObject ReadDataObject(Runtime& runtime, const std::string& path, const std::string& fallback) {
    auto& kept = runtime.DataFiles().objects;
    if (auto it = kept.find(path); it != kept.end()) return it->second;
    std::optional<std::string> text = runtime.resources.ReadText(path);
    if (!text) {
        runtime.log.Error(path + " is missing; " + fallback);
        return nullptr;
    }
    std::string error;
    std::optional<Json> object = detail::ParseObject(*text, error);
    if (!object) {
        runtime.log.Error(path + " is unreadable (" + error + "); " + fallback);
        return nullptr;
    }
    // Both failures return before this line, so they leave no null entry behind.
    return kept[path] = std::make_shared<const Json>(std::move(*object));
}

}  // namespace engine

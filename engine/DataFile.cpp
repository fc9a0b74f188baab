#include "engine/DataFile.h"

#include "engine/Runtime.h"

namespace engine {

std::optional<Json> ReadDataObject(Runtime& runtime, const std::string& path, const std::string& fallback) {
    std::optional<std::string> text = runtime.resources.ReadText(path);
    if (!text) {
        runtime.log.Error(path + " is missing; " + fallback);
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> object = detail::ParseObject(*text, error);
    if (!object) runtime.log.Error(path + " is unreadable (" + error + "); " + fallback);
    return object;
}

}  // namespace engine

/*
 * Reads the advertising game id from a JSON resource, falling back to a fixed placeholder with a
 * warning, so the caller gets a string either way.
 */
#include "shell/AdConfig.h"

#include "engine/JsonRecord.h"
#include "engine/Runtime.h"

namespace roost {

namespace {
// Only the simulated service runs here, and it takes any identifier.
constexpr const char* kFallbackGameId = "0000000";
}  // namespace

std::string AdGameId(engine::Runtime& runtime) {
    std::optional<std::string> text = runtime.resources.ReadText("data/ads.json");
    if (!text) {
        runtime.log.Warning("data/ads.json not found; adverts use a placeholder game id");
        return kFallbackGameId;
    }
    std::string error;
    std::optional<engine::Json> json = engine::detail::ParseObject(*text, error);
    // The order matters: json is dereferenced only once it holds an object, and the type is
    // checked only for a present key.
    if (!json || !json->contains("gameId") || !(*json)["gameId"].is_string()) {
        runtime.log.Warning("data/ads.json has no \"gameId\" text; adverts use a placeholder game id");
        return kFallbackGameId;
    }
    return (*json)["gameId"].get<std::string>();
}

}  // namespace roost

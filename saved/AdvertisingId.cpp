#include "saved/AdvertisingId.h"

#include "engine/DataFile.h"
#include "engine/Runtime.h"

namespace roost {

namespace {
// Only the simulated service runs here, and it takes any identifier.
constexpr const char* kFallbackGameId = "0000000";
}  // namespace

std::string AdGameId(engine::Runtime& runtime) {
    engine::DataObject json =
        engine::ReadDataObject(runtime, "data/ads.json", "adverts use a placeholder game id");
    if (!json) return kFallbackGameId;
    auto it = json->find("gameId");
    if (it == json->end() || !it->is_string()) {
        runtime.log.Warning("data/ads.json has no \"gameId\" text; adverts use a placeholder game id");
        return kFallbackGameId;
    }
    return it->get<std::string>();
}

}  // namespace roost

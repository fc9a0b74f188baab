#pragma once
// The game's advertising-service identifier: a setting kept in assets/data/ads.json ({"gameId": "..."}), the
// same for the match, the menu and the banner.
#include <string>

#include "engine/fwd.h"

namespace roost {

// The identifier from the settings file; a placeholder (with a log line) when the file is missing or has
// none.
std::string AdGameId(engine::Runtime& runtime);

}  // namespace roost

#pragma once
// The way out of the match, for its back button and the back key alike.
#include "engine/fwd.h"

namespace roost {

// Leaves for the main menu with game time running again (a frozen intro or panel must not follow the player
// out).
void LeaveMatchToMenu(engine::Runtime& rt);

}  // namespace roost

#pragma once
#include "engine/fwd.h"

namespace roost {

// The practice pen, "PenScene": the player's own rooster, steered by hand, against a sparring rooster.
void BuildPenScene(engine::Scene& scene);

}  // namespace roost

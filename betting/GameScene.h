#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the betting match.
void BuildGameScene(engine::Scene& scene);
}  // namespace roost

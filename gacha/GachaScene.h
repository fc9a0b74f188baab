#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the gacha.
void BuildGachaScene(engine::Scene& scene);
}  // namespace roost

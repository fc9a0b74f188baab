#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the loading screen.
void BuildLoadingScene(engine::Scene& scene);
}  // namespace roost

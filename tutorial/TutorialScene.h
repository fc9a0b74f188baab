#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the tutorial.
void BuildTutorialScene(engine::Scene& scene);
}  // namespace roost

#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the developer test scene.
void BuildDevScene(engine::Scene& scene);
}  // namespace roost

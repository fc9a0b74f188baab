#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds "ArcadeScene": the selection and upgrade screen and the fight it leads to.
void BuildArcadeScene(engine::Scene& scene);
}  // namespace roost

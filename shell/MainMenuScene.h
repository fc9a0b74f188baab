#pragma once
#include "engine/Scene.h"

namespace roost {
// Builds the main menu.
void BuildMainMenuScene(engine::Scene& scene);
}  // namespace roost

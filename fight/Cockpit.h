#pragma once
// The cockpit every fight stands in: the camera over the ring, the two backdrops the picture quality
// switches between ("bg_low" and "bg_high", which the settings look for by those names), and the sand the
// roosters stand on. The caller gives the camera its behaviour (the shake the scene uses).
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace roost {

// Builds the camera, the backdrops and the ground (its top at `groundY`, world units); returns the camera's
// object.
engine::GameObject& BuildCockpit(engine::Scene& scene, float groundY);

}  // namespace roost

#pragma once
// The cockpit every fight stands in: the camera over the ring, the two backdrops the picture quality
// switches between ("bg_low" and "bg_high"), and the sand the roosters stand on. The caller gives the camera
// its behaviour (the shake the scene uses).
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace roost {

// Which backdrop shows: the high one, or (the match) the one the stored picture quality names; without a
// whole settings file, or with a quality that is neither word, the high one stays.
enum class Backdrop { High, StoredQuality };

// Builds the camera, the backdrops and the ground (its top at `groundY`, world units); returns the camera's
// object.
engine::GameObject& BuildCockpit(engine::Scene& scene, float groundY, Backdrop backdrop = Backdrop::High);

}  // namespace roost

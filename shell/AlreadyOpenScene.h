#pragma once
// The screen a second game started on the same saves opens on: it says that the game is already open and
// offers only to close. Nothing on it reads or writes a save, and the storage of such a run is read-only
// anyway, so what the first window earns is never overwritten.
#include "engine/fwd.h"

namespace roost {

inline constexpr const char* kAlreadyOpenScene = "AlreadyOpenScene";

void BuildAlreadyOpenScene(engine::Scene& scene);

}  // namespace roost

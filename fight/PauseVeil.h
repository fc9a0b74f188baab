#pragma once
// "Paused" over a fight while the window is away from the player (the game holds still then, see
// Runtime::SetFocus); it goes as soon as the player is back.
#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class PauseVeil : public engine::Behaviour {
public:
    engine::GameObject* veil = nullptr;
    void Update() override;
};

// An always-active holder "Pause" on `canvas` with the inactive veil "PauseVeil" under it.
PauseVeil& MakePauseVeil(engine::GameObject& canvas);

}  // namespace roost

#pragma once
// Keeps a top-bar label centred in the room between two widgets of the same canvas (the gacha's roll count
// between the back button and the purse), as wide as that room less a gap on each side and never wider than
// `maxWidth`: the back button widens with the player's text size, the screen's shape changes, and the label
// follows both, taking a second line rather than running under either.
#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class KeepBetween : public engine::Behaviour {
public:
    engine::GameObject* left = nullptr;   // lives as long as the scene
    engine::GameObject* right = nullptr;  // lives as long as the scene
    float gap = 12;                       // canvas units kept clear beside each
    float maxWidth = 520;

    void Start() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
};

}  // namespace roost

#pragma once
// The screen's main action for the keys, when it depends on what can be pressed now: of the widgets listed,
// in order, the first one that a finger could press is the one the first key shows the ring on (the fight
// button once both sides are chosen; until then the first rooster the player may pick, not the back button).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

namespace roost {

class FocusOrder final : public engine::Behaviour {
public:
    std::vector<engine::Selectable*> order;  // they live as long as the scene

    void Update() override;
};

}  // namespace roost

#pragma once
// The phone's back key (Escape on a desktop) leaves the match for the main menu, as the back button does.
#include "engine/Behaviour.h"

namespace roost {

class BackKeyScript : public engine::Behaviour {
public:
    void Update() override;
    // Leaves for the main menu with game time running again (a frozen intro or panel must not follow the
    // player out).
    static void LeaveToMenu(engine::Runtime& rt);
};

}  // namespace roost

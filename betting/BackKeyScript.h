#pragma once
// The phone's back key (Escape on a desktop) leaves the match for the main menu, as the back button does.
// During a fight (the stake paid, no result yet) both ask first; asked, the key answers "stay".
#include <functional>

#include "engine/Behaviour.h"

namespace roost {

class ForfeitDialog;

class BackKeyScript : public engine::Behaviour {
public:
    ForfeitDialog* forfeit = nullptr;  // the scene's question; it lives as long as the scene
    std::function<bool()> inFight;     // whether leaving now would lose the stake

    void Update() override;
    // What the key and the back button do.
    void Back();
    // Leaves for the main menu with game time running again (a frozen intro or panel must not follow the
    // player out).
    static void LeaveToMenu(engine::Runtime& rt);
};

}  // namespace roost

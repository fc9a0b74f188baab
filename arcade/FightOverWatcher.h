#pragma once
// After an arcade fight: once the fight has run and ended, and no critical panel holds the game frozen, shows
// the result panel with its way on (restart, main menu), whether the player's rooster won and which side that
// was; the panel comes up at the losing side's edge, and the winner celebrates.
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"
#include "fight/FightResult.h"

namespace roost {

class FightSounds;

class FightOverWatcher : public engine::Behaviour {
public:
    static constexpr float kRemainsSeconds = 1.5f;  // game time to look at the remains before the panel

    // What the arcade's builder hands over; all of it lives as long as the scene.
    struct Refs {
        engine::GameObject* resultPanel = nullptr;
        engine::Label* resultText = nullptr;
        engine::GameObject* p1 = nullptr;  // the player's side
        engine::GameObject* p2 = nullptr;  // the enemy's side: a dead enemy there means the player won
        WinnerLine line;                   // which side won; optional

        FightSounds* sounds = nullptr;  // the scene's fight sounds

        void List(engine::WiringCheck& check) const;
    };
    // Takes the scene references and checks them once.
    void Wire(const Refs& refs);

    // Started when the fight button is pressed; ends with the panel shown.
    engine::Routine WatchFight();

private:
    Refs refs_;
};

}  // namespace roost

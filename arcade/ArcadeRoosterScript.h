#pragma once
// A rooster of the arcade fight, on every rooster template the selection screen can place. The player's
// rooster takes its numbers from its progress file, an enemy from its ArcadeRooster stats; the arcade
// controller's attack loop makes it attack, every attack hits the rooster on the other side, and when its
// health is gone it ends the fight and leaves its remains.
#include <cstdint>
#include <string>

#include "arcade/ArcadeRooster.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/fwd.h"

namespace roost {

class ArcadeGameManager;

class ArcadeRoosterScript : public engine::Behaviour {
public:
    enum class CharacterType { Player = 0, Enemy = 1 };

    static constexpr float kHopForce = 100.0f;  // upward, in the ordinary force mode

    CharacterType charType = CharacterType::Player;
    ArcadeRooster roosterStats;   // enemies only
    std::string roosterName;      // players only: the stem of the progress file ("GinawAttack")
    float hp = 0;                 // may go below zero
    float dmg = 0;                // damage of the attack in progress
    float defaultDmg = 0;         // damage of an ordinary attack
    int criticalHitsTaken = 0;    // read by the side's health bar, which flashes gold for each
    engine::Prefab deathChicken;  // the remains left where it dies

    void Start() override;
    void Update() override;

    // One attack on the rooster of the other side; one in three is critical (twice the damage, with a panel).
    void RoosterAttack();
    void TakeHit(float attackDamage);
    // The controller it fights for (its health bar, its critical panel); given by the selection screen when
    // it puts the rooster on its side.
    void Join(ArcadeGameManager& gm) { gm_ = &gm; }

    // True once its death has been handled (sprite hidden, remains left).
    bool IsDead() const { return dead_; }

private:
    engine::Routine RoosterHealthCheck();
    engine::Slider* OwnHealthBar();

    ArcadeGameManager* gm_ = nullptr;
    bool dead_ = false;
};

}  // namespace roost

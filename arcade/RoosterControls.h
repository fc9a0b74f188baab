#pragma once
// A rooster steered by the player's buttons: its attack button plays the attack and makes it hop. The
// joystick and the speed are kept for the scene but not read yet, so the rooster does not walk.
#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class RoosterControls : public engine::Behaviour {
public:
    static constexpr float kHopForce = 100.0f;  // upward, in the ordinary force mode

    float moveSpeed = 0;                      // not read
    engine::GameObject* joystick = nullptr;   // the on-screen joystick; not read
    engine::Animator* roosterAnim = nullptr;  // the own object's animator, found at start

    void Start() override;
    // Bound to the attack button.
    void RoosterAttack();
};

}  // namespace roost

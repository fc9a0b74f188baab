#pragma once
// A rooster steered by the player: the on-screen joystick (or the arrows and A/D, or a gamepad's left stick
// and d-pad) walks it along the sand at moveSpeed, facing where it goes, never out of the ring nor through
// the rooster it faces (which may leap over it); the
// attack button (or Space, Enter, a gamepad's A) plays its attack and makes it hop, and an attack that
// reaches the rooster it faces is a hit on it.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/fwd.h"

namespace roost {

class FixedJoystick;
class RoosterEnemy;
class FightSounds;

class RoosterControls : public engine::Behaviour {
public:
    static constexpr float kHopForce = 100.0f;  // upward, in the ordinary force mode

    float moveSpeed = 0;                      // world units a second at a full push
    FixedJoystick* joystick = nullptr;        // the on-screen joystick, read every frame
    engine::Animator* roosterAnim = nullptr;  // the own object's animator, found at start
    float ringHalfWidth = 3.2f;               // world units from the ring's centre it may walk
    float reach = 2.9f;                       // world units between centres within which an attack lands
    float bodyGap =
        1.9f;  // world units between centres kept from the rooster it faces: it never walks through
    engine::Handle<RoosterEnemy> enemy;  // the rooster it faces
    FightSounds* sounds = nullptr;       // the scene's, handed over with the rooster by the pen's controller

    void Start() override;
    // Walks by the joystick, the keys and the gamepad, and attacks on their attack keys. Switched off
    // (disabled) between rounds.
    void Update() override;
    // Bound to the attack button.
    void RoosterAttack();
    // Where the player pushes now, -1 (left) to 1 (right): the joystick, else the keys and the gamepad.
    float Push() const;
    bool FacesRight() const;
};

}  // namespace roost

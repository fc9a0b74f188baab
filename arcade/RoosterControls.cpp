/*
 * Finds the animator once at start; each attack press then fires its trigger and pushes the body
 * upward.
 */
#include "arcade/RoosterControls.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace roost {

void RoosterControls::Start() {
    roosterAnim = gameObject().GetComponent<engine::Animator>();
}

void RoosterControls::RoosterAttack() {
    // Without an animator, or before Start, the press still gives the hop.
    if (roosterAnim) roosterAnim->SetTrigger("isAttack");
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce({0, kHopForce}, engine::ForceMode::Force);
}

}  // namespace roost

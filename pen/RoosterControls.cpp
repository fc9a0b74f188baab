/*
 * Turns the player's input into walking and attacks. Update moves the rooster by what Push
 * returns, then calls RoosterAttack for each attack press. Update leaves the walking direction in
 * the sprite's flip, which RoosterAttack reads back through FacesRight, so the last push decides
 * which side a strike covers.
 */
#include "pen/RoosterControls.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "fight/FightSounds.h"
#include "pen/FixedJoystick.h"
#include "pen/RoosterEnemy.h"

namespace roost {

void RoosterControls::Start() {
    roosterAnim = gameObject().GetComponent<engine::Animator>();
}

float RoosterControls::Push() const {
    // A joystick off centre overrides the keys; at exactly 0 the keys decide, and left and right
    // held together cancel out.
    if (joystick && joystick->Horizontal() != 0) return joystick->Horizontal();
    const engine::Input& in = runtime().input;
    using engine::Key;
    using engine::PadButton;
    float push = 0;
    if (in.GetKey(Key::Left) || in.GetKey(Key::A) || in.GetPad(PadButton::Left)) push -= 1;
    if (in.GetKey(Key::Right) || in.GetKey(Key::D) || in.GetPad(PadButton::Right)) push += 1;
    return push;
}

bool RoosterControls::FacesRight() const {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    return !sprite || !sprite->flipX;  // the art looks right
}

void RoosterControls::Update() {
    engine::Runtime& rt = runtime();
    if (const float push = Push(); push != 0) {
        engine::Vec3 at = gameObject().Position();
        float x = at.x + push * moveSpeed * rt.time.deltaTime;
        // From 0 with the other at 2, a bodyGap of 1.9 stops the walk at 0.1. Including at.x in
        // the limit means a rooster already closer is not pushed back, only kept from going
        // nearer.
        if (const RoosterEnemy* other = enemy.get(); other && !other->Stepping()) {
            const float ox = other->gameObject().Position().x;
            x = at.x <= ox ? std::min(x, std::max(at.x, ox - bodyGap))
                           : std::max(x, std::min(at.x, ox + bodyGap));
        }
        at.x = std::clamp(x, -ringHalfWidth, ringHalfWidth);
        gameObject().SetPosition(at);
        if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->flipX = push < 0;
    }
    using engine::Key;
    const engine::Input& in = rt.input;
    const int presses =
        in.GetKeyDown(Key::Space) + in.GetKeyDown(Key::Enter) + in.GetPadDown(engine::PadButton::A);
    for (int i = 0; i < presses; ++i) RoosterAttack();
}

void RoosterControls::RoosterAttack() {
    if (roosterAnim) roosterAnim->SetTrigger("isAttack");
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce({0, kHopForce}, engine::ForceMode::Force);
    sounds->Play(FightCue::Whoosh);
    // It lands when the other rooster is within reach on the side this one looks at.
    RoosterEnemy* target = enemy.get();
    if (!target) return;
    const float dx = target->gameObject().Position().x - gameObject().Position().x;
    // Only horizontal distance counts, and a dx of exactly 0 is treated as being on the right.
    if (std::fabs(dx) <= reach && (dx >= 0) == FacesRight()) target->TakeHit();
}

}  // namespace roost

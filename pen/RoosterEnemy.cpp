/*
 * Runs the sparring rooster's hits and its movement around the ring. Sidesteps loops through a
 * rest, a PickSpot draw and a StepTo, which holds stepping_ true on the way so that CanBeHit
 * refuses strikes. TakeHit records the time and the count, and Update fades its flash.
 */
#include "pen/RoosterEnemy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/RoosterTemplates.h"

namespace roost {

void RoosterEnemy::Start() {
    numberPrefab_ = DamageNumberTemplate();
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = tint;
    LookAtPlayer();
}

void RoosterEnemy::Update() {
    LookAtPlayer();
    // Each frame closes a share of the remaining gap to tint: 40% for a 0.1 second frame, so the
    // fade slows as it nears the end.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color = engine::Color::Lerp(sprite->color, tint, 4 * runtime().time.deltaTime);
}

bool RoosterEnemy::CanBeHit() const {
    return !stepping_ && runtime().time.time - lastHit_ >= recoverSeconds;
}

void RoosterEnemy::TakeHit() {
    // A second strike in the same frame stops here, as no time has passed since lastHit_.
    if (!CanBeHit()) return;
    engine::Runtime& rt = runtime();
    lastHit_ = rt.time.time;
    ++hits;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("isHit");
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color = {2, 0.4f, 0.3f, 1};
    // The round's count floats up over the bird for a moment.
    const engine::Vec3 pos = gameObject().Position() + engine::Vec3{0, kRoosterSize + 0.4f, 0};
    engine::GameObject& number = rt.Instantiate(numberPrefab_, pos);
    if (auto* label = number.GetComponentInChildren<engine::Label>(true)) {
        label->text = std::to_string(hits);
        label->color = {1, 0.86f, 0.3f, 1};
    }
    if (numbers) number.SetParent(numbers, /*worldPositionStays=*/true);
    // Set after the parenting, so the number ends at local scale 1 and at pos whatever SetParent
    // did to them.
    number.localScale = {1, 1, 1};
    number.SetPosition(pos);
    rt.Destroy(number, 0.8f);
    if (onHit) onHit(hits);
}

void RoosterEnemy::StandAt(float x) {
    // A StepTo stopped midway never reaches its own reset, so the flag is cleared here; the
    // far-past lastHit_ ends any recovery.
    stepping_ = false;
    lastHit_ = -1e9;
    gameObject().SetPosition({x, groundY, gameObject().Position().z});
    LookAtPlayer();
}

void RoosterEnemy::LookAtPlayer() {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite || !facing) return;
    sprite->flipX = facing->Position().x < gameObject().Position().x;  // the art looks right
}

float RoosterEnemy::PickSpot(float playerX) {
    const float x = gameObject().Position().x;
    // With the player at -1 and this rooster at 2 the side is 1, and the draw runs from 1.4 to
    // 3.2.
    const float right = playerX >= x ? -1.0f : 1.0f;  // the side of the player it stands on
    auto segment = [&](float side) {
        float near = playerX + side * keepAway;
        float far = side * ringHalfWidth;
        return std::pair{std::min(near, far), std::max(near, far)};
    };
    auto [lo, hi] = segment(right);
    if (hi - lo < 0.8f) std::tie(lo, hi) = segment(-right);  // pinned: over the player's head
    if (hi < lo) return x;                                   // a ring too small to step in
    return runtime().random.Range(lo, hi);
}

engine::Routine RoosterEnemy::StepTo(float x) {
    engine::Runtime& rt = runtime();
    const float from = gameObject().Position().x;
    // Over the player's head, when pinned into a corner: a leap, not a step.
    const float playerX = facing ? facing->Position().x : from;
    // The product is negative only when start and landing lie on opposite sides of the player:
    // from 2 to -2 past a player at 1 gives 1 * -3. Without a facing object it is 0, a plain step.
    const float height = (from - playerX) * (x - playerX) < 0 ? leapHeight : stepHeight;
    stepping_ = true;
    for (float t = 0; t < stepSeconds;) {
        co_await engine::NextFrame();
        // Capping t makes the last frame reach k = 1 exactly, so the rooster lands on its spot at
        // groundY.
        t = std::min(stepSeconds, t + rt.time.deltaTime);
        const float k = stepSeconds > 0 ? t / stepSeconds : 1;
        // A parabola: 0 at both ends, the full height at k = 0.5.
        const float y = groundY + height * 4 * k * (1 - k);
        gameObject().SetPosition({from + (x - from) * k, y, gameObject().Position().z});
        LookAtPlayer();
    }
    stepping_ = false;
}

engine::Routine RoosterEnemy::Sidesteps() {
    engine::Runtime& rt = runtime();
    for (;;) {
        co_await engine::Seconds(rt.random.Range(restMin, restMax));
        // Read after the rest, so the spot suits where the player is now.
        const float playerX = facing ? facing->Position().x : 0;
        co_await StepTo(PickSpot(playerX));
    }
}

}  // namespace roost

/*
 * Runs one rooster of the practice fight. Each Update stores the colliders in reach and then shows
 * a hit taken since the last one; Attack works from that stored list rather than searching again.
 * A hit passes between roosters through fields: the attacker lowers the target's health and raises
 * its gettingHit, and the target's own HitIndicator shows and clears it. Death waits beside this,
 * polling health, and closes the fight once it runs out.
 */
#include "tutorial/TutorialChickenScript.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"
#include "tutorial/TutorialGameManager.h"
#include "tutorial/TutorialScript.h"

namespace roost {

namespace {
// Drawn clamped: a red of 2 reads as full red but takes longer to fade back.
constexpr engine::Color kHitFlash{2, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Vec2 kHop{0, 100};
constexpr float kFadeRate = 2;
constexpr float kNumberRise = 1;
constexpr float kNumberLife = 1;
constexpr double kDeathCheckSeconds = 0.5;
}  // namespace

TutorialChickenScript::TutorialChickenScript(Setup setup)
    : chickenStats(setup.chickenStats),
      deathChicken(std::move(setup.deathChicken)),
      dmgNumberPrefab(std::move(setup.dmgNumberPrefab)),
      links(std::move(setup.links)),
      raycastRange(setup.raycastRange),
      roosterSounds(std::move(setup.roosterSounds)) {}

void TutorialChickenScript::Start() {
    health = chickenStats.health;
    gettingHit = false;
    sRen = gameObject().GetComponent<engine::SpriteRenderer>();
    roosterAudioSource = gameObject().GetComponent<engine::AudioSource>();
    // Health has to be set before this: the field starts at 0, which would end Death's wait at its
    // first test.
    StartRoutine(Death());
}

void TutorialChickenScript::Update() {
    hitEnemies = runtime().physics.OverlapCircleAll(gameObject().Position().xy(), raycastRange, enemyLayer);
    HitIndicator();
}

void TutorialChickenScript::HitIndicator() {
    engine::Runtime& rt = runtime();
    if (gettingHit) {
        if (sRen) sRen->color = kHitFlash;
        engine::GameObject& number = rt.Instantiate(dmgNumberPrefab, gameObject().Position());
        number.SetParent(links->numbers, true);
        if (auto* label = number.GetComponentInChildren<engine::Label>(true)) {
            label->text = "-" + std::to_string(incomingDmg);
            // Each live enemy in reach overwrites the colour, so the last one decides; with none,
            // the label keeps its prefab colour.
            for (const auto& enemy : hitEnemies)
                if (enemy)
                    label->color = DamageNumberColourOfTag(enemy->gameObject().tag);  // the hitter's kind
        }
        number.localScale = {1, 1, 1};
        number.SetPosition(gameObject().Position() + engine::Vec3{0, kNumberRise, 0});
        rt.Destroy(number, kNumberLife);
        // Hits landing between two updates share this flag, so they show as one number.
        gettingHit = false;
    }
    // Closes a share of the remaining gap each frame: at 0.02 s the share is 0.04, taking red from
    // 2 to 1.96 and green from 0 to 0.04.
    if (sRen) sRen->color = engine::Color::Lerp(sRen->color, kWhite, kFadeRate * rt.time.deltaTime);
}

void TutorialChickenScript::Attack() {
    engine::Runtime& rt = runtime();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("isAttack");
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce(kHop, engine::ForceMode::Force);
    if (roosterAudioSource && !roosterSounds.empty()) {
        roosterAudioSource->clip = roosterSounds[rt.looks.Range(0, static_cast<int>(roosterSounds.size()))];
        roosterAudioSource->Play();
    }
    links->sounds->Play(FightCue::Whoosh);
    bool landed = false;
    // A target without this script still gets the hit trigger and counts as landed, but loses no
    // health.
    for (const auto& enemy : hitEnemies) {
        if (!enemy) continue;
        landed = true;
        engine::GameObject& target = enemy->gameObject();
        if (auto* animator = target.GetComponent<engine::Animator>()) animator->SetTrigger("isHit");
        if (auto* other = target.GetComponent<TutorialChickenScript>()) {
            other->health -= chickenStats.normalDamage;
            other->incomingDmg = 1;
            other->gettingHit = true;
        }
    }
    if (landed) links->sounds->Play(FightCue::Hit);
}

// Health is tested every half second, so the fall can come that much after the last blow, with
// health already below zero.
engine::Routine TutorialChickenScript::Death() {
    while (health > 0) co_await engine::Seconds(kDeathCheckSeconds);

    engine::Runtime& rt = runtime();
    links->tutorial->StartRoutine(links->tutorial->NextFrameDelay());
    rt.Instantiate(deathChicken, gameObject().Position());
    // Leaving the anchor empties the side; the object itself is only hidden, not destroyed.
    gameObject().SetParent(nullptr, true);
    if (sRen) sRen->enabled = false;
    TutorialGameManager::tutorialSabong_isPlaying = false;
}

}  // namespace roost

#include "betting/ChickenScript.h"

#include <string>

#include "betting/CameraScript.h"
#include "betting/GameManager.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"

namespace roost {

namespace {
// A tag outside the five kinds fights as a plain rooster, with a white number and no critical panel.
bool IsPlainKind(const std::string& tag) {
    std::optional<RoosterKind> kind = KindOfTag(tag);
    return !kind || !ChargesItsCritical(*kind);
}
}  // namespace

void ChickenScript::Start() {
    health = chickenStats_.health;
    gettingHit_ = false;
    sRen_ = gameObject().GetComponent<engine::SpriteRenderer>();
    roosterAudioSource_ = gameObject().GetComponent<engine::AudioSource>();
    StartRoutine(Death());
}

void ChickenScript::Join(GameManager& gm, engine::GameObject& numbers) {
    gm_ = &gm;
    numbers_ = &numbers;
}

void ChickenScript::Update() {
    engine::Runtime& rt = runtime();
    engine::Vec3 pos = gameObject().Position();
    rt.physics.OverlapCircleAll(pos.xy(), raycastRange, enemyLayer, hitEnemies);

    if (gettingHit_) {
        if (sRen_) sRen_->color = {2, 0, 0, 1};
        ShowDamageNumber();
        gettingHit_ = false;
    }
    if (sRen_) sRen_->color = engine::Color::Lerp(sRen_->color, {1, 1, 1, 1}, 2 * rt.time.deltaTime);
}

void ChickenScript::ShowDamageNumber() {
    engine::Runtime& rt = runtime();
    engine::Vec3 pos = gameObject().Position();
    engine::GameObject& number = rt.Instantiate(dmgNumberPrefab_, pos);
    auto* label = number.GetComponentInChildren<engine::Label>(true);
    if (label) label->text = "-" + std::to_string(incomingDmg);
    number.SetParent(numbers_, /*worldPositionStays=*/true);
    if (label)
        for (const auto& enemy : hitEnemies)
            if (engine::Collider2D* c = enemy.get())
                label->color = DamageNumberColourOfTag(c->gameObject().tag);
    number.localScale = {1, 1, 1};
    number.SetPosition(pos + engine::Vec3{0, 1, 0});
    rt.Destroy(number, 1);
}

void ChickenScript::TakeHit(float damage, int shownDamage) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("isHit");
    health -= damage;
    incomingDmg = shownDamage;
    if (shownDamage > 1) ++criticalHitsTaken;
    gettingHit_ = true;
}

void ChickenScript::HitEnemies(float damage, int shownDamage) {
    bool landed = false;
    for (const auto& enemy : hitEnemies)
        if (engine::Collider2D* c = enemy.get())
            if (auto* other = c->gameObject().GetComponent<ChickenScript>()) {
                other->TakeHit(damage, shownDamage);
                landed = true;
            }
    if (landed) gm_->refs().sounds->Play(FightCue::Hit);
}

void ChickenScript::Push() {
    // A force, not an impulse: it acts over the next physics step, a small hop.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce({0, 100}, engine::ForceMode::Force);
}

void ChickenScript::Cry() {
    if (!roosterAudioSource_ || roosterSounds.empty()) return;
    int i = runtime().looks.Range(0, static_cast<int>(roosterSounds.size()));
    roosterAudioSource_->PlayOneShot(roosterSounds[i]);
}

engine::Routine ChickenScript::Attack() {
    engine::Runtime& rt = runtime();
    auto* animator = gameObject().GetComponent<engine::Animator>();
    const std::string tag = gameObject().tag;
    // Each outcome leaves a line on the log, so a played match can be read back.
    switch (rt.random.Range(0, 4)) {
        case 2:
            rt.log.Info("Attack by " + tag + ": miss");
            gm_->refs().sounds->Play(FightCue::Miss);
            co_return;
        case 1:
            rt.log.Info("Attack by " + tag + ": critical");
            break;  // the critical sequence below
        default:
            rt.log.Info("Attack by " + tag + ": hit");
            if (animator) animator->SetTrigger("isAttack");
            Push();
            Cry();
            gm_->refs().sounds->Play(FightCue::Whoosh);
            HitEnemies(chickenStats_.normalDamage, 1);
            co_return;
    }

    // The critical sequence: the attack loop stops, the rooster charges, the panel freezes the ring, it
    // strikes.
    GameManager::sabong_isPlaying = false;
    if (!IsPlainKind(tag)) {
        if (animator) animator->SetTrigger("isCharge");
        gm_->refs().blackPanel->SetActive(true);
    }
    co_await engine::Seconds(2);

    if (std::optional<RoosterKind> kind = KindOfTag(tag)) gm_->gState = kind;
    gm_->StartRoutine(gm_->CriticalAttackPanelDelay());
    if (!IsPlainKind(tag)) {
        if (animator) animator->SetTrigger("isChargeAttack");
        co_await engine::Seconds(1);  // does not run while the panel holds time still
    }

    gm_->refs().blackPanel->SetActive(false);
    if (animator && KindOfTag(tag) != RoosterKind::Yare) animator->SetTrigger("isAttack");
    Push();
    if (!IsPlainKind(tag))
        if (engine::GameObject* cam = rt.MainCamera())
            if (auto* shaker = cam->GetComponent<CameraScript>()) shaker->TriggerShake();
    Cry();
    gm_->refs().sounds->Play(FightCue::Whoosh);
    HitEnemies(chickenStats_.criticalDamage, 2);

    co_await engine::Seconds(1);
    GameManager::sabong_isPlaying = true;  // the attack loop, which awaits this routine, goes on
}

engine::Routine ChickenScript::Death() {
    engine::Runtime& rt = runtime();
    while (health > 0) co_await engine::Seconds(0.5);

    rt.Instantiate(deathChicken_, gameObject().Position());
    // The side is empty from now on, which decides the match; the remains take the bird's place.
    gameObject().SetParent(nullptr, /*worldPositionStays=*/true);
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    for (auto* sprite : sprites) sprite->enabled = false;
    gm_->StartRoutine(gm_->WinnerDetection());
    GameManager::sabong_isPlaying = false;
    rt.Destroy(gameObject());
}

}  // namespace roost

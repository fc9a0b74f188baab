#include "arcade/ArcadeRoosterScript.h"

#include "arcade/ArcadeGameManager.h"
#include "arcade/RoosterProgress.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
void ShowOnBar(engine::Slider* bar, float maxValue) {
    bar->SetRange(bar->minValue, maxValue);
    bar->SetValue(maxValue);
}
}  // namespace

engine::Slider* ArcadeRoosterScript::OwnHealthBar() {
    return charType == CharacterType::Player ? gm_->refs().blueSideHPSlider : gm_->refs().redSideHPSlider;
}

void ArcadeRoosterScript::Start() {
    engine::Runtime& rt = runtime();
    if (charType == CharacterType::Enemy) {
        hp = roosterStats.health;
        dmg = defaultDmg = roosterStats.damage;
        gameObject().name = roosterStats.roosterName;
    } else {
        std::optional<RoosterData> record = ReadRoosterFile(rt, roosterName);
        if (!record) {
            // Its button is usable only while the file exists; should it vanish meanwhile, the rooster still
            // fights, with a new rooster's numbers, and nothing is written for it.
            rt.log.Error("Error: No file found");
            record = RoosterData::Initial(roosterName);
        }
        hp = record->healthPoints;
        dmg = defaultDmg = record->attackDmgPoints;
        gameObject().name = record->roosterName;
    }
    ShowOnBar(OwnHealthBar(), hp);
    // Started only after hp is set: the field begins at 0, which the routine's test would take for
    // a death.
    StartRoutine(RoosterHealthCheck());
}

void ArcadeRoosterScript::Update() {
    OwnHealthBar()->SetValue(hp);
}

void ArcadeRoosterScript::RoosterAttack() {
    engine::Runtime& rt = runtime();
    const bool critical = rt.random.Range(0, 3) == 1;
    if (critical) {
        gm_->StartRoutine(gm_->CriticalPanelDelay(KindOfTag(gameObject().tag)));
        dmg *= 2;
    }
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("isAttack");
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
        body->AddForce({0, kHopForce}, engine::ForceMode::Force);

    // The rooster on the other side, if one stands there.
    engine::GameObject* target =
        (charType == CharacterType::Enemy ? gm_->refs().p1 : gm_->refs().p2)->GetChild(0);
    gm_->refs().sounds->Play(FightCue::Whoosh);
    if (auto* script = target ? target->GetComponent<ArcadeRoosterScript>() : nullptr) {
        gm_->refs().sounds->Play(FightCue::Hit);
        script->TakeHit(dmg);
        if (critical) ++script->criticalHitsTaken;
    }
    dmg = defaultDmg;
}

void ArcadeRoosterScript::TakeHit(float attackDamage) {
    // There is no floor: 3 health less a hit of 5 leaves -2, which RoosterHealthCheck still counts
    // as dead.
    hp -= attackDamage;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("isHit");
}

engine::Routine ArcadeRoosterScript::RoosterHealthCheck() {
    // Tested every frame, whatever the clock: a death during a frozen critical panel is seen at once.
    co_await engine::Until([this] { return hp <= 0; });

    engine::Runtime& rt = runtime();
    ArcadeGameManager::isPlaying = false;
    // Stored progress only rises: with 4 saved, beating an enemy whose progressionNum is 2 leaves
    // it at 4.
    if (charType == CharacterType::Enemy && rt.prefs.GetInt(pref::kProgress) < roosterStats.progressionNum)
        rt.prefs.SetInt(pref::kProgress, roosterStats.progressionNum);
    rt.log.Info("done");

    // The bird is hidden, not destroyed, so it stays on its side and its health bar can still read
    // its name and health.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->enabled = false;
    // The shadow goes with the bird: the remains lie where it stood.
    if (engine::GameObject* shadow = gameObject().FindChild("Shadow"))
        if (auto* shadowSprite = shadow->GetComponent<engine::SpriteRenderer>())
            shadowSprite->enabled = false;
    dead_ = true;
    if (deathChicken.build) rt.Instantiate(deathChicken, gameObject().Position());
}

}  // namespace roost

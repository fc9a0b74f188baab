#pragma once
// A fighting rooster of the betting match: finds the other side's roosters in reach, deals normal and
// critical damage when the controller's attack loop lets it attack, flashes red with a floating number when
// hit, and leaves its side anchor when its health is gone so the controller can name the winner.
#include <cstdint>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Prefab.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class GameManager;

class ChickenScript final : public engine::Behaviour {
public:
    // The stats and templates the rooster's template carries.
    ChickenScript(Chicken chickenStats, engine::Prefab deathChicken, engine::Prefab dmgNumberPrefab)
        : chickenStats_(chickenStats),
          deathChicken_(std::move(deathChicken)),
          dmgNumberPrefab_(std::move(dmgNumberPrefab)) {}

    float health = 0;
    float raycastRange = 4.0f;  // world units from the feet: reaches the body of the rooster across the ring
    int incomingDmg = 0;        // the number the next damage number shows: 1 normal, 2 critical
    int criticalHitsTaken = 0;  // read by the side's health bar, which flashes gold for each
    std::uint32_t enemyLayer = 0;
    std::vector<engine::Handle<engine::Collider2D>> hitEnemies;  // recomputed every tick
    std::vector<engine::AudioClipPtr> roosterSounds;

    // The controller it fights for and the canvas its damage numbers float on, both the scene's; given by
    // GameManager::JoinSide before the rooster's first frame.
    void Join(GameManager& gm, engine::GameObject& numbers);

    void Start() override;
    void Update() override;

    // One attack: a miss, a normal hit or a critical sequence (one in four each way, two in four normal).
    engine::Routine Attack();

    const Chicken& Stats() const { return chickenStats_; }
    void TakeHit(float damage, int shownDamage);

private:
    engine::Routine Death();
    void ShowDamageNumber();
    void Push();
    void Cry();
    // Every rooster in reach takes the damage.
    void HitEnemies(float damage, int shownDamage);

    Chicken chickenStats_;
    engine::Prefab deathChicken_;
    engine::Prefab dmgNumberPrefab_;
    engine::AudioSource* roosterAudioSource_ = nullptr;
    bool gettingHit_ = false;
    engine::SpriteRenderer* sRen_ = nullptr;
    GameManager* gm_ = nullptr;
    engine::GameObject* numbers_ = nullptr;
};

}  // namespace roost

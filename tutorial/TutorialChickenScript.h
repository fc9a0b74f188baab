#pragma once
// A rooster of the tutorial fight: the betting match's fighting rooster with normal hits only. It finds the
// enemies in its reach every frame, flashes red and shows a floating number when hit, and when its health is
// gone it drops its remains, leaves its side, ends the fight and moves the tutorial's dialogue on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class TutorialScript;
class FightSounds;

class TutorialChickenScript : public engine::Behaviour {
public:
    // What the roosters of the scene reach: made by the builder before the first rooster, filled and
    // checked once the scene is built, shared by every rooster template of the scene.
    struct Links {
        TutorialScript* tutorial = nullptr;     // a fallen rooster moves its dialogue on
        engine::GameObject* numbers = nullptr;  // "DmgNumbersCanvas3", where damage numbers float
        FightSounds* sounds = nullptr;          // the scene's fight sounds

        void List(engine::WiringCheck& check) const {
            check("tutorial", tutorial);
            check("numbers", numbers);
            check("sounds", sounds);
        }
    };
    // What the rooster template carries.
    struct Setup {
        std::shared_ptr<const Links> links;
        Chicken chickenStats;            // starting health and normal damage (critical damage unused here)
        engine::Prefab deathChicken;     // the remains left where it falls
        engine::Prefab dmgNumberPrefab;  // the floating number; placed under "DmgNumbersCanvas3"
        float raycastRange = 2.5f;       // reach, world units
        std::vector<engine::AudioClipPtr> roosterSounds;  // one cry per attack, chosen at random
    };
    explicit TutorialChickenScript(Setup setup);

    void Start() override;
    void Update() override;

    // One attack, made at once: hop, cry, and a normal hit on every enemy in reach.
    void Attack();
    // The flash and floating number of a hit taken since the last frame, and the fade back to white.
    void HitIndicator();
    const Chicken& Stats() const { return chickenStats; }

private:
    Chicken chickenStats;
    engine::Prefab deathChicken;
    engine::Prefab dmgNumberPrefab;
    std::shared_ptr<const Links> links;

public:
    float health = 0;
    float raycastRange;
    int incomingDmg = 0;  // the number the next hit indicator shows

private:
    bool gettingHit = false;
    engine::SpriteRenderer* sRen = nullptr;  // own component: lives as long as this behaviour

public:
    std::vector<engine::Handle<engine::Collider2D>> hitEnemies;  // refreshed every frame
    std::vector<engine::AudioClipPtr> roosterSounds;
    std::uint32_t enemyLayer = 0;  // layer mask, set when the rooster is placed on a side

private:
    engine::AudioSource* roosterAudioSource = nullptr;  // own component

    engine::Routine Death();
};

}  // namespace roost

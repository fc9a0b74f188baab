#pragma once
// The practice fight of the tutorial: a stripped-down betting match. The player puts a rooster on each side,
// presses start, and the two attack each other at random until one falls. No gold, no bet, no misses, no
// critical strikes, no winner panel.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"

namespace roost {

class TutorialChickenScript;

class TutorialGameManager : public engine::Behaviour {
public:
    // The scene's objects the fight uses; they live as long as the scene.
    struct Setup {
        engine::GameObject* p1 = nullptr;      // blue anchor; its first child is the blue rooster
        engine::GameObject* p2 = nullptr;      // red anchor
        engine::Label* yourBetText = nullptr;  // only coloured here; the walkthrough writes its text

        void List(engine::WiringCheck& check) const {
            check("p1", p1);
            check("p2", p2);
            check("yourBetText", yourBetText);
        }
    };
    // The builder checks the setup (engine::CheckWiring) when it makes the controller.
    explicit TutorialGameManager(Setup setup);

    // True while the tutorial fight runs; one flag for the whole program, like the betting match's.
    static inline bool tutorialSabong_isPlaying = false;

    // Placement buttons: put a copy of the rooster template on the blue or the red side, replacing the one
    // there.
    void Tut_ChickenOneButton(const engine::Prefab& chickenObj);
    void Tut_ChickenTwoButton(const engine::Prefab& chickenObj);
    // Starts the fight at once: no intro, nothing paid.
    void StartButton();

    // Readies a rooster that stands under a side anchor: mirrored on the red side, on its side's physics
    // layer, with the other side as its enemies. For the scene's default roosters and every placed copy.
    static void JoinSide(engine::GameObject& rooster, bool redSide);

    // The pause between two attacks, seconds of game time, both ends possible.
    static constexpr float kMinPause = 1.0f;
    static constexpr float kMaxPause = 2.0f;

private:
    engine::Routine CoinFlipAttacks();
    void PlaceOnSide(engine::GameObject* anchor, const engine::Prefab& chickenObj, engine::Color labelColor,
                     bool redSide);
    // The rooster standing on a side, or null when the side is empty.
    TutorialChickenScript* RoosterOn(engine::GameObject* anchor) const;

    engine::GameObject* p1;
    engine::GameObject* p2;
    engine::Label* yourBetText;
};

}  // namespace roost

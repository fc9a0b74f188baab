#pragma once
// The practice pen's rounds: the player picks one of their roosters, it is put in the ring facing the
// sparring rooster, a countdown runs, and for the round's length every hit that lands is counted. At the end
// the count is set against the best round kept in the pen's own file ("PenBest.json"), which is rewritten
// when the round beat it; then Play again or Back to the choice. No gold moves here.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class FightSounds;

class FixedJoystick;
class RoosterControls;
class RoosterEnemy;

// The pen's own file: the most hits counted in one round.
struct PenBestRound {
    std::int32_t bestHits = 0;
    template <class F>
    void Fields(F&& field) {
        field("bestHits", bestHits);
    }
};
inline constexpr const char* kPenBestFile = "PenBest.json";

class PenGameManager : public engine::Behaviour {
public:
    float roundSeconds = 30;
    int countdownFrom = 3;  // "3", "2", "1", then "Go!", a second of game time each
    float moveSpeed = 3;    // world units a second, the player's rooster at a full push
    float ringHalfWidth = 3.2f;
    float playerStartX = -2.2f;
    float enemyStartX = 2.2f;
    float groundY = -2.6f;

    // What the pen's builder hands over; all of it lives as long as the scene.
    struct Refs {
        engine::GameObject* pickPanel = nullptr;    // the rooster choice, over the ring
        engine::GameObject* resultPanel = nullptr;  // the end of a round
        engine::Label* timeText = nullptr;
        engine::Label* hitsText = nullptr;
        engine::Label* bestText = nullptr;
        engine::Label* countdownText = nullptr;
        engine::Label* resultHitsText = nullptr;
        engine::GameObject* newBest = nullptr;   // "New best!", shown when the round beat the file
        engine::GameObject* notSaved = nullptr;  // shown when the new best could not be written
        engine::Button* attackButton = nullptr;
        FixedJoystick* joystick = nullptr;
        RoosterEnemy* enemy = nullptr;

        FightSounds* sounds = nullptr;  // the scene's fight sounds

        void List(engine::WiringCheck& check) const;
    };
    void Wire(const Refs& refs);

    void Start() override;

    // Bound to the choice's rooster buttons: that rooster into the ring, and a round begins.
    void PickRooster(RoosterKind kind);
    // Bound to the result's buttons.
    void PlayAgainButton();
    void BackToPickButton();
    // Leaves the pen for the main menu (the back button and the back key on the choice).
    void LeavePen();

    bool RoundRunning() const { return running_; }
    int BestHits() const { return best_; }
    RoosterControls* Player() const;

private:
    engine::Routine Round();
    void Steer(bool on);
    void KeysToRing(bool on);
    void ShowNumbers(float secondsLeft);
    // Keeps the round's count when it beat the best; false when the file could not be written.
    bool SaveBest(int hits);

    Refs refs_;
    engine::Handle<engine::GameObject> player_;
    RoosterKind kind_ = RoosterKind::Black;
    int best_ = 0;
    bool running_ = false;
    engine::RoutineId round_ = 0, steps_ = 0;
};

}  // namespace roost

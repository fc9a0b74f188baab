#pragma once
// The sparring rooster of the practice pen, the one a button-controlled rooster faces. A hit that lands is
// counted, with a flash, a floating number and a thud; now and then it steps aside to another spot of the
// ring, and while it is on the move, or still reeling from the last hit, an attack finds nothing to strike.
// So a round is won by walking up, facing it and striking in time, not by pressing fast.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/fwd.h"

namespace roost {

class RoosterEnemy : public engine::Behaviour {
public:
    float ringHalfWidth = 3.2f;  // world units from the ring's centre it stays within
    float groundY = 0;           // where its feet rest
    float keepAway = 2.4f;       // world units it lands from the player's rooster
    float restMin = 1.4f;        // game seconds between sidesteps: a draw from restMin to restMax
    float restMax = 3.0f;
    float stepSeconds = 0.35f;              // a sidestep's length in game seconds; it cannot be hit meanwhile
    float stepHeight = 0.6f;                // world units of the hop in the middle of a sidestep
    float leapHeight = 2.6f;                // the same for a leap over the player's rooster
    float recoverSeconds = 0.3f;            // after a counted hit, the next counts only this much later
    engine::Color tint{1, 1, 1, 1};         // its colour at rest; the flash fades back to it
    engine::GameObject* numbers = nullptr;  // the world canvas the floating numbers go on
    engine::Handle<engine::GameObject> facing;  // the player's rooster: looked at, and stepped away from
    int hits = 0;                               // counted this round
    std::function<void(int hits)> onHit;        // the scene's own answer to a counted hit (count, thud)

    void Start() override;
    void Update() override;
    // Counts one hit unless it is stepping aside or still reeling.
    void TakeHit();
    bool CanBeHit() const;
    bool Stepping() const { return stepping_; }
    // Steps aside now and then for as long as it runs (the round starts and stops it).
    engine::Routine Sidesteps();
    // Where the next sidestep lands, given the player's rooster's place: a spot on its own side at least
    // keepAway from the player and inside the ring, or over the player's head when pressed into a corner.
    float PickSpot(float playerX);
    // Back on the sand at `x`, not stepping, ready to be hit (a round begins or ends).
    void StandAt(float x);

private:
    engine::Routine StepTo(float x);
    void LookAtPlayer();
    bool stepping_ = false;
    double lastHit_ = -1e9;  // game time of the last counted hit
    engine::Prefab numberPrefab_;
};

}  // namespace roost

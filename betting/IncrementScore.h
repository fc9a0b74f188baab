#pragma once
// A number label that counts up (or down) to the player's gold when it first shows: the result panel's gold.
#include <cstdint>

#include "engine/Behaviour.h"

namespace roost {

class GameManager;

class IncrementScore : public engine::Behaviour {
public:
    float duration = 0.5f;         // seconds of game time the count takes, after a one-second wait
    std::int32_t scoreTarget = 0;  // the controller's gold when the label first showed
    engine::Label* scoreText = nullptr;

    // `gm` is the match controller of the same scene; it outlives this label.
    explicit IncrementScore(GameManager* gm = nullptr) : gm_(gm) {}
    void Start() override;
    std::int32_t Score() const { return score_; }

private:
    engine::Routine CountTo(std::int32_t target);

    std::int32_t score_ = 0;
    GameManager* gm_;
};

}  // namespace roost

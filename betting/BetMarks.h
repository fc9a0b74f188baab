#pragma once
// Keeps the bet in view in the match: the portrait picked on each side stands out in the side's colour, the
// backed side's picked portrait, health bar and intro card carry a "YOUR BET" tag from the pick to the
// result, and the bet panel stays on screen through the fight (without its start button, which has done its
// work). The bet itself is the match controller's: the side picked last.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ui.h"
#include "engine/fwd.h"
#include "fight/BetTag.h"

namespace roost {

class GameManager;

class BetMarks final : public engine::Behaviour {
public:
    static constexpr int kKinds = 5;
    static constexpr engine::Color kRest{0.42f, 0.25f, 0.12f, 1};  // an unpicked portrait

    struct Side {
        std::array<engine::Image*, kKinds> portraits{};  // the pick buttons' own images
        std::array<engine::GameObject*, kKinds> ribbons{};
        engine::GameObject* healthTag = nullptr;
        engine::GameObject* introTag = nullptr;
        int picked = -1;  // the portrait standing on the side now
        engine::Color color{};
    };

    GameManager* gm = nullptr;
    engine::GameObject* pickPanel = nullptr;
    engine::GameObject* betPanel = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::GameObject* resultPanel = nullptr;  // the result says the outcome; the bet panel gives way to it
    engine::GameObject* streakBox = nullptr;    // gives way to the result too, where the two meet
    std::array<Side, 2> sides{};                // blue, red

    // A portrait pressed on a side (1 blue, 2 red).
    void Picked(int player, int kind);

    void Update() override;

private:
    bool fightShown_ = false;
};

}  // namespace roost

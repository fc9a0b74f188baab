#pragma once
// The winner panel's own part: when the panel comes up it says which side won (badge, side, rooster) and what
// the bet did to the gold ("+400" for a win at streak 2, "−100" for a loss), moves to the losing side so the
// winner stays in sight, and sets the winner celebrating. The panel's "YOU WIN" / "YOU LOSE", its colour and
// the counting gold label are the controller's.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"
#include "fight/FightResult.h"

namespace roost {

class GameManager;

class MatchResult : public engine::Behaviour {
public:
    // The controller of the same scene; it outlives the panel.
    GameManager* gm = nullptr;
    WinnerLine line;
    engine::Label* goldChange = nullptr;

    // Runs the moment the controller shows the panel, before it is drawn.
    void OnEnable() override;

    // "+400", "−100" (a true minus sign).
    static std::string SignedGold(std::int64_t amount);
};

}  // namespace roost

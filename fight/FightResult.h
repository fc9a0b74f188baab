#pragma once
// What the result panels of the match and the arcade share: a line that says which side won (its badge, its
// name in the side's colour, and the winning rooster's name), the panel's place on the losing side so the
// winner stays in sight, and the winner's celebration.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace roost {

struct WinnerLine {
    engine::GameObject* root = nullptr;  // "WinnerLine"
    engine::Image* badge = nullptr;      // "WinnerLine/Badge"
    engine::Label* side = nullptr;       // "WinnerLine/WinnerSide": "BLUE WINS"
    engine::Label* rooster = nullptr;    // "WinnerLine/WinnerName": the winning rooster
};

// A WinnerLine at the top of `panel`, `y` canvas units down, `width` wide.
WinnerLine MakeWinnerLine(engine::GameObject& panel, float y, float width);
// Fills the line: "BLUE WINS" or "RED WINS" (by language key) in a light shade of the side's colour.
void ShowWinner(engine::Runtime& rt, const WinnerLine& line, bool blueWon, const std::string& roosterName);
// Puts the panel at the edge of the losing side, `margin` in from it, keeping its size, its height and how
// it grows with the text size.
void PlaceOnLosingSide(engine::GameObject& panel, bool blueWon, float margin = 40);
// The winner hops for joy (its animator's "isWin"), facing where it stands.
void Celebrate(engine::GameObject* rooster);

}  // namespace roost

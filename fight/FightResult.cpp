/*
 * Builds the line that names a fight's winner, fills it, and does what else a result needs: moving
 * the panel off the winner and starting the winner's hop. MakeWinnerLine creates the widgets once
 * and returns pointers to them. ShowWinner later writes the outcome through those pointers, so a
 * panel can be built long before anyone has won.
 */
#include "fight/FightResult.h"

#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace roost {

using engine::Anchor;

WinnerLine MakeWinnerLine(engine::GameObject& panel, float y, float width) {
    WinnerLine line;
    line.root =
        &engine::MakeWidget(panel, "WinnerLine", {.anchor = Anchor::Top, .pos = {0, y}, .size = {width, 80}});
    line.badge = &engine::MakeImage(
        *line.root, "Badge",
        {.rect = {.anchor = Anchor::TopLeft, .pos = {10, 0}, .size = {48, 48}}, .sprite = "badge_blue"});
    // Leaves room for the badge. With a width of 500 the text is 424 wide and sits 28 right of
    // centre, so it runs from 66 to 490, while the badge ends at 58.
    line.side = &engine::MakeLabel(*line.root, "WinnerSide",
                                   {.rect = {.anchor = Anchor::Top, .pos = {28, 0}, .size = {width - 76, 48}},
                                    .fontSize = 34,
                                    .bold = true});
    line.rooster = &engine::MakeLabel(
        *line.root, "WinnerName",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 48}, .size = {width, 32}}, .fontSize = 24, .bold = true});
    // The winner by its own name, the same in every language: an arcade enemy's name is in no text table.
    line.rooster->anyLanguage = true;
    return line;
}

void ShowWinner(engine::Runtime& rt, const WinnerLine& line, bool blueWon, const std::string& roosterName) {
    if (line.badge) line.badge->sprite = rt.resources.GetSprite(blueWon ? "badge_blue" : "badge_red");
    if (line.side) {
        // Key and text change together, so the label's key always names the words it shows.
        line.side->key = blueWon ? "fight.blueWins" : "fight.redWins";
        line.side->text = rt.text.Get(line.side->key);
        line.side->color = blueWon ? engine::Color{0.62f, 0.78f, 1, 1} : engine::Color{1, 0.62f, 0.56f, 1};
    }
    if (line.rooster) line.rooster->text = roosterName;
}

void PlaceOnLosingSide(engine::GameObject& panel, bool blueWon, float margin) {
    auto* rect = panel.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Size and height are copied out first, because Set below writes the rectangle they come from.
    // Blue stands left, so a blue win with margin 40 puts the panel at the right edge with x at
    // -40.
    const engine::Vec2 size = rect->sizeDelta;
    const float y = rect->anchoredPosition.y;
    // Only its side changes: its size and how it follows the text size stay as the scene made them.
    rect->Set({.anchor = blueWon ? Anchor::Right : Anchor::Left,
               .pos = {blueWon ? -margin : margin, y},
               .size = size,
               .textGrow = rect->textGrow,
               .textGrowBy = rect->textGrowBy,
               .textMove = rect->textMove});
}

void Celebrate(engine::GameObject* rooster) {
    if (!rooster) return;
    if (auto* animator = rooster->GetComponent<engine::Animator>()) animator->SetTrigger("isWin");
}

}  // namespace roost

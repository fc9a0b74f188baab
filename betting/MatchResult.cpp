/*
 * Fills in the panel each time it is enabled, and does nothing while the controller has no winner.
 * The winner string picks the side and its rooster, whose tag gives the name to show; the panel is
 * then placed, the celebration started and the gold change worked out from the bet.
 */
#include "betting/MatchResult.h"

#include "betting/ChickenScript.h"
#include "betting/GameManager.h"
#include "engine/Runtime.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"

namespace roost {

std::string MatchResult::SignedGold(std::int64_t amount) {
    if (amount < 0) return "\u2212" + std::to_string(-amount);
    return "+" + std::to_string(amount);
}

void MatchResult::OnEnable() {
    if (!gm || gm->winner.empty()) return;
    engine::Runtime& rt = runtime();
    const bool blueWon = gm->winner == "P1";
    engine::GameObject* anchor = blueWon ? gm->refs().p1 : gm->refs().p2;
    engine::GameObject* rooster = anchor ? anchor->GetChild(0) : nullptr;
    std::string name;
    if (rooster)
        if (auto kind = KindOfTag(rooster->tag))
            name = rt.text.Get(std::string("betting.kind.") + ArtNameOf(*kind));
    ShowWinner(rt, line, blueWon, name);
    PlaceOnLosingSide(gameObject(), blueWon);
    Celebrate(rooster);

    if (goldChange) {
        // The payout lands in the next frame; the streak it brings is the stored one plus one.
        const bool won = gm->bet == gm->winner;
        // Saturating, so a stored streak at the top of the int range cannot wrap to a negative
        // one.
        const int streak = SaturatingAdd(rt.prefs.GetInt(pref::kWinStreak), 1);
        goldChange->text = SignedGold(won ? GameManager::PayoutFor(streak) : -GameManager::kStake);
        goldChange->color = won ? engine::Color{0.55f, 0.95f, 0.45f, 1} : engine::Color{1, 0.5f, 0.42f, 1};
    }
}

}  // namespace roost

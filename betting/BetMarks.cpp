#include "betting/BetMarks.h"

#include <string_view>

#include "betting/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"

namespace roost {

namespace {
constexpr float kFightPanelWidth = 300;  // the bet panel once the start button has gone
}  // namespace

void BetMarks::Picked(int player, int kind) {
    if (player < 1 || player > 2 || kind < 0 || kind >= kKinds) return;
    sides[static_cast<std::size_t>(player - 1)].picked = kind;
}

void BetMarks::Update() {
    const std::string_view bet = gm ? std::string_view(gm->bet) : std::string_view();
    const bool picking = !pickPanel || pickPanel->ActiveSelf();
    for (std::size_t s = 0; s < sides.size(); ++s) {
        Side& side = sides[s];
        const bool backed = bet == (s == 0 ? std::string_view("P1") : std::string_view("P2"));
        for (int k = 0; k < kKinds; ++k) {
            const bool chosen = k == side.picked;
            if (engine::Image* image = side.portraits[static_cast<std::size_t>(k)])
                image->color = chosen ? side.color : kRest;
            if (engine::GameObject* ribbon = side.ribbons[static_cast<std::size_t>(k)];
                ribbon && ribbon->ActiveSelf() != (chosen && backed))
                ribbon->SetActive(chosen && backed);
        }
        if (side.healthTag && side.healthTag->ActiveSelf() != backed) side.healthTag->SetActive(backed);
        if (side.introTag && side.introTag->ActiveSelf() != backed) side.introTag->SetActive(backed);
    }
    // The result panel names the winning side and the gold; on a narrow screen it stands over the bet panel,
    // so the bet panel steps aside while it shows (the backed side's health bar still carries its tag).
    const bool resultShown = resultPanel && resultPanel->ActiveSelf();
    if (betPanel && betPanel->ActiveSelf() == resultShown) betPanel->SetActive(!resultShown);
    // Above the result at the normal text size; a larger one makes both taller, and where the result would
    // stand over the streak's lines (a narrow screen) the streak box steps aside until the next pick.
    if (streakBox) {
        bool meet = false;
        if (resultShown) {
            auto* a = streakBox->GetComponent<engine::RectTransform>();
            auto* b = resultPanel->GetComponent<engine::RectTransform>();
            if (a && b) {
                const engine::Rect s = a->CanvasRect(), r = b->CanvasRect();
                meet = s.x < r.x + r.w && r.x < s.x + s.w && s.y < r.y + r.h && r.y < s.y + s.h;
            }
        }
        if (streakBox->ActiveSelf() == meet) streakBox->SetActive(!meet);
    }
    // Once the pick is over the panel keeps only the bet, narrower, at the bottom of the ring.
    if (fightShown_ == !picking) return;
    fightShown_ = !picking;
    if (startButton) startButton->SetActive(picking);
    if (betPanel)
        if (auto* rect = betPanel->GetComponent<engine::RectTransform>())
            rect->sizeDelta.x = picking ? 600 : kFightPanelWidth;
}

}  // namespace roost

#include "arcade/FightOverWatcher.h"

#include "arcade/ArcadeGameManager.h"
#include "arcade/ArcadeRoosterScript.h"
#include "engine/Runtime.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"

namespace roost {

void FightOverWatcher::Refs::List(engine::WiringCheck& check) const {
    check("resultPanel", resultPanel);
    check("resultText", resultText);
    check("p1", p1);
    check("p2", p2);
    check("sounds", sounds);
}

void FightOverWatcher::Wire(const Refs& refs) {
    refs_ = refs;
    engine::CheckWiring(runtime(), "FightOverWatcher", refs_);
}

engine::Routine FightOverWatcher::WatchFight() {
    engine::Runtime& rt = runtime();
    co_await engine::Until([] { return ArcadeGameManager::isPlaying; });
    co_await engine::Until([] { return !ArcadeGameManager::isPlaying; });
    // A killing blow may land during a critical panel: the panel closes first.
    co_await engine::Until([&rt] { return rt.time.timeScale > 0; });
    co_await engine::Seconds(kRemainsSeconds);
    engine::GameObject* enemy = refs_.p2->GetChild(0);
    auto* enemyScript = enemy ? enemy->GetComponent<ArcadeRoosterScript>() : nullptr;
    const bool won = enemyScript && (enemyScript->IsDead() || enemyScript->hp <= 0);
    refs_.resultText->text = rt.text.Get(won ? "arcade.win" : "arcade.lose");
    refs_.resultText->color = won ? engine::Color{1, 0.86f, 0.3f, 1} : engine::Color{1, 0.55f, 0.5f, 1};
    engine::GameObject* player = refs_.p1->GetChild(0);
    engine::GameObject* winner = won ? player : enemy;
    std::string name;
    if (winner) {
        // The player's rooster goes by its kind, an enemy by its own name.
        std::optional<RoosterKind> kind = KindOfTag(winner->tag);
        name = won && kind ? rt.text.Get(std::string("betting.kind.") + ArtNameOf(*kind)) : winner->name;
    }
    ShowWinner(rt, refs_.line, won, name);
    refs_.sounds->Play(won ? FightCue::Win : FightCue::Lose);
    Celebrate(winner);
    // Close to the edge: on a 4:3 screen the panel needs all the room the loser leaves.
    PlaceOnLosingSide(*refs_.resultPanel, won, 24);
    refs_.resultPanel->SetActive(true);
}

}  // namespace roost

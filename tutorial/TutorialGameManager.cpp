/*
 * Fills the two sides of the practice fight and then drives it. Both placement buttons go through
 * PlaceOnSide, which swaps the rooster under an anchor and has JoinSide set what it can hit.
 * StartButton raises the shared flag and starts CoinFlipAttacks, which picks a side each round and
 * calls Attack on the rooster RoosterOn finds there, until a falling rooster clears the flag.
 */
#include "tutorial/TutorialGameManager.h"

#include <string>

#include "engine/Runtime.h"
#include "tutorial/TutorialChickenScript.h"

namespace roost {

namespace {
constexpr engine::Color kBlueLabel{0, 0, 1, 1};
constexpr engine::Color kRedLabel{1, 0, 0, 1};
}  // namespace

TutorialGameManager::TutorialGameManager(Setup setup)
    : p1(setup.p1), p2(setup.p2), yourBetText(setup.yourBetText) {}

void TutorialGameManager::Tut_ChickenOneButton(const engine::Prefab& chickenObj) {
    PlaceOnSide(p1, chickenObj, kBlueLabel, false);
}

void TutorialGameManager::Tut_ChickenTwoButton(const engine::Prefab& chickenObj) {
    PlaceOnSide(p2, chickenObj, kRedLabel, true);
}

void TutorialGameManager::PlaceOnSide(engine::GameObject* anchor, const engine::Prefab& chickenObj,
                                      engine::Color labelColor, bool redSide) {
    engine::Runtime& rt = runtime();
    // The label takes the side's colour even when the anchor is missing and nothing gets placed.
    if (yourBetText) yourBetText->color = labelColor;
    if (!anchor) return;
    // The old rooster goes at the end of the frame; until then it is still the first child.
    if (anchor->ChildCount() > 0) rt.Destroy(*anchor->GetChild(0));

    engine::GameObject& copy = rt.Instantiate(chickenObj, anchor->Position());
    copy.SetParent(anchor, true);
    JoinSide(copy, redSide);
}

// A rooster's own layer and its enemy mask are opposites: on the red side it stands on "Chicken2"
// and looks for "Chicken1". Its overlap search therefore does not pick up its own side.
void TutorialGameManager::JoinSide(engine::GameObject& rooster, bool redSide) {
    engine::Runtime& rt = rooster.runtime();
    if (auto* sprite = rooster.GetComponent<engine::SpriteRenderer>()) sprite->flipX = redSide;
    if (auto* chicken = rooster.GetComponent<TutorialChickenScript>())
        chicken->enemyLayer = rt.layers.GetMask(redSide ? "Chicken1" : "Chicken2");
    // A negative number means the layer name is unknown, and the rooster then keeps the layer it
    // had.
    if (int layer = rt.layers.NameToLayer(redSide ? "Chicken2" : "Chicken1"); layer >= 0)
        rooster.layer = layer;
}

void TutorialGameManager::StartButton() {
    // The flag must be up before the routine starts, since its loop tests it first.
    tutorialSabong_isPlaying = true;
    StartRoutine(CoinFlipAttacks());
}

engine::Routine TutorialGameManager::CoinFlipAttacks() {
    engine::Runtime& rt = runtime();
    while (tutorialSabong_isPlaying) {
        // Gives 0 for blue or 1 for red, drawn afresh each round, so one side may strike several
        // times running. An empty side still uses up its turn and the pause.
        const int side = rt.random.Range(0, 2);
        const float pause = rt.random.Range(kMinPause, kMaxPause);
        if (TutorialChickenScript* attacker = RoosterOn(side == 1 ? p2 : p1))
            attacker->Attack();
        else
            rt.log.Warning("Tutorial fight: no rooster on the " + std::string(side == 1 ? "red" : "blue") +
                           " side");
        co_await engine::Seconds(pause);
    }
}

TutorialChickenScript* TutorialGameManager::RoosterOn(engine::GameObject* anchor) const {
    if (!anchor) return nullptr;
    // A rooster replaced in this frame is still the first child until the frame ends; it no longer counts.
    for (std::size_t i = 0; i < anchor->ChildCount(); ++i) {
        engine::GameObject* child = anchor->GetChild(i);
        // Only the first child that is staying counts. If it has no TutorialChickenScript, the
        // result is null.
        if (!child->IsBeingDestroyed()) return child->GetComponent<TutorialChickenScript>();
    }
    return nullptr;
}

}  // namespace roost

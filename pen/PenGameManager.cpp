/*
 * Drives the practice session: picking a rooster and playing again both start the same round
 * coroutine, which counts down, hands over the controls, runs the clock and then compares the hits
 * with the stored best. `round_` tracks that coroutine. The sparring rooster's sidesteps are a
 * second routine, tracked by `steps_`, which runs on the enemy and has to be stopped there. Wire()
 * must come before Start() and any round, since both use its references.
 */
#include "pen/PenGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/FightSounds.h"
#include "fight/RoosterTemplates.h"
#include "flow/LoadingTarget.h"
#include "pen/FixedJoystick.h"
#include "pen/PenText.h"
#include "pen/RoosterControls.h"
#include "pen/RoosterEnemy.h"
#include "saved/SaveFiles.h"

namespace roost {

void PenGameManager::Refs::List(engine::WiringCheck& check) const {
    check("pickPanel", pickPanel);
    check("resultPanel", resultPanel);
    check("timeText", timeText);
    check("hitsText", hitsText);
    check("bestText", bestText);
    check("countdownText", countdownText);
    check("resultHitsText", resultHitsText);
    check("newBest", newBest);
    check("notSaved", notSaved);
    check("attackButton", attackButton);
    check("joystick", joystick);
    check("enemy", enemy);
    check("sounds", sounds);
}

void PenGameManager::Wire(const Refs& refs) {
    refs_ = refs;
    engine::CheckWiring(runtime(), "PenGameManager", refs_);
    refs_.enemy->onHit = [this](int hits) {
        refs_.sounds->Play(FightCue::Hit);
        refs_.hitsText->text = PenText(runtime(), "pen.hits", hits);
    };
}

void PenGameManager::Start() {
    engine::Runtime& rt = runtime();
    ReadResult<PenBestRound> read = ReadRecord<PenBestRound>(rt, kPenBestFile);
    // Any other status leaves `best_` at 0, so a single hit is then enough for a new best.
    if (read.status == ReadStatus::Ok) {
        if (read.record.bestHits < 0)
            rt.log.Warning(std::string(kPenBestFile) + " holds a negative best; 0 is shown");
        best_ = std::max(0, read.record.bestHits);
    }
    Steer(false);
    ShowNumbers(roundSeconds);
    refs_.countdownText->gameObject().SetActive(false);
}

RoosterControls* PenGameManager::Player() const {
    return player_ ? player_->GetComponent<RoosterControls>() : nullptr;
}

void PenGameManager::ShowNumbers(float secondsLeft) {
    engine::Runtime& rt = runtime();
    // Rounded up, so 0.2 seconds left still reads 1; the clamp covers the last frame, which can
    // take the time below zero.
    refs_.timeText->text = PenText(rt, "pen.time", static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
    refs_.hitsText->text = PenText(rt, "pen.hits", refs_.enemy->hits);
    refs_.bestText->text = PenText(rt, "pen.best", best_);
}

void PenGameManager::Steer(bool on) {
    running_ = on;
    if (RoosterControls* controls = Player()) controls->enabled = on;
    refs_.attackButton->interactable = on;
}

void PenGameManager::KeysToRing(bool on) {
    // From the countdown on, a key pressed early is the rooster's, not a press of the back button.
    gameObject().scene().keysSteer = on;
    if (on) runtime().ui.HideFocus();  // the ring comes back with the result
}

void PenGameManager::PickRooster(RoosterKind kind) {
    engine::Runtime& rt = runtime();
    kind_ = kind;
    if (player_) rt.Destroy(*player_);
    engine::Prefab prefab = RoosterTemplate(kind, [this](engine::GameObject& root) {
        auto& controls = root.AddComponent<RoosterControls>();
        controls.moveSpeed = moveSpeed;
        controls.ringHalfWidth = ringHalfWidth;
        controls.joystick = refs_.joystick;
        // The controls stay off through the countdown, until Round() calls Steer(true).
        controls.enabled = false;
        controls.enemy = refs_.enemy->Self<RoosterEnemy>();
        controls.sounds = refs_.sounds;
    });
    engine::GameObject& rooster = rt.Instantiate(prefab, {playerStartX, groundY, 0});
    rooster.name = "PlayerRooster";
    player_ = rooster.GetHandle();
    refs_.enemy->facing = player_;
    refs_.pickPanel->SetActive(false);
    PlayAgainButton();
}

void PenGameManager::PlayAgainButton() {
    // Ends a round still in progress, so that two coroutines never share the clock, the hits and
    // the panels.
    if (round_) StopRoutine(round_);
    round_ = StartRoutine(Round());
}

void PenGameManager::BackToPickButton() {
    if (round_) StopRoutine(round_);
    // Stopping the round does not stop the sidesteps, which were started on the enemy. The hits of
    // a round left this way are dropped, as only the end of Round() saves.
    if (steps_ && refs_.enemy) refs_.enemy->StopRoutine(steps_);
    Steer(false);
    KeysToRing(false);
    refs_.resultPanel->SetActive(false);
    refs_.countdownText->gameObject().SetActive(false);
    refs_.pickPanel->SetActive(true);
}

void PenGameManager::LeavePen() {
    LoadingTarget::sceneName = "SampleScene";
    runtime().scenes.LoadScene(LoadingTarget::kLoadingScene);
}

bool PenGameManager::SaveBest(int hits) {
    // `best_` changes only after a successful write, so after a failure the next round is still
    // measured against the old best.
    if (!WriteRecord(runtime(), kPenBestFile, PenBestRound{.bestHits = hits})) return false;
    best_ = hits;
    return true;
}

engine::Routine PenGameManager::Round() {
    engine::Runtime& rt = runtime();
    Steer(false);
    KeysToRing(true);
    if (steps_ && refs_.enemy) refs_.enemy->StopRoutine(steps_);
    refs_.resultPanel->SetActive(false);
    refs_.enemy->hits = 0;
    refs_.enemy->StandAt(enemyStartX);
    if (player_) {
        player_->SetPosition({playerStartX, groundY, 0});
        if (auto* sprite = player_->GetComponent<engine::SpriteRenderer>()) sprite->flipX = false;
    }
    ShowNumbers(roundSeconds);

    engine::Label* countdown = refs_.countdownText;
    if (countdown) countdown->gameObject().SetActive(true);
    // A `countdownFrom` of 0 skips the loop and goes straight to "pen.go".
    for (int n = countdownFrom; n > 0; --n) {
        if (countdown) countdown->text = std::to_string(n);
        co_await engine::Seconds(1);
    }
    if (countdown) countdown->text = rt.text.Get("pen.go");
    refs_.sounds->Play(FightCue::Critical);
    Steer(true);
    steps_ = refs_.enemy->StartRoutine(refs_.enemy->Sidesteps());

    for (float left = roundSeconds; left > 0;) {
        co_await engine::NextFrame();
        left -= rt.time.deltaTime;
        ShowNumbers(left);
        // The "go" text stays for the first 0.8 seconds: in a 30-second round it goes once 29.2 or
        // less is left.
        if (countdown && roundSeconds - left >= 0.8f) countdown->gameObject().SetActive(false);
    }

    Steer(false);
    KeysToRing(false);
    refs_.enemy->StopRoutine(steps_);
    refs_.enemy->StandAt(refs_.enemy->gameObject().Position().x);
    const int hits = refs_.enemy->hits;
    const bool beaten = hits > best_;
    // An unbeaten best needs no write and counts as saved. With a best of 12, 12 hits show neither
    // label; 13 show `newBest`, or `notSaved` if the write fails.
    const bool saved = !beaten || SaveBest(hits);
    // Comes after SaveBest(), so the scoreboard already shows the new best.
    ShowNumbers(0);
    refs_.resultHitsText->text = PenText(rt, hits == 1 ? "pen.resultHit" : "pen.resultHits", hits);
    refs_.newBest->SetActive(beaten && saved);
    refs_.notSaved->SetActive(!saved);
    refs_.resultPanel->SetActive(true);
    refs_.sounds->Play(beaten && saved ? FightCue::Win : FightCue::Critical);
}

}  // namespace roost

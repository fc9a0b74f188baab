#include "tutorial/TutorialScript.h"

#include <algorithm>
#include <array>

#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
// While the counter is at one of these the player has something else to do than press next.
constexpr std::array kWaitSteps{TutorialScript::kSideStep, TutorialScript::kStartStep,
                                TutorialScript::kFightStep, TutorialScript::kCageStep,
                                TutorialScript::kLastStep};
}  // namespace

void TutorialScript::Refs::List(engine::WiringCheck& check) const {
    check("howToPlayPanel", howToPlayPanel);
    check("nextFrameButton", nextFrameButton);
    check("betText", betText);
    check("hawlaObj", hawlaObj);
    check("pickPanel", pickPanel);
    check("loadingTransitionPanel", loadingTransitionPanel);
    check("blueButton", blueButton);
    check("redButton", redButton);
    check("startButton", startButton);
}

void TutorialScript::Wire(const Refs& refs) {
    engine::CheckWiring(runtime(), "TutorialScript", refs);
    refs_ = refs;
}

void TutorialScript::Start() {
    StartRoutine(Steps());
}

// A step's effect comes when the counter stands at that step; a counter that went past it in one frame
// leaves it out, and every frame shows the next and start buttons as its own.
engine::Routine TutorialScript::Steps() {
    // 0-5: Mang Tonyo's welcome, read with the next button. 6: the player picks a side; the side buttons
    // move the dialogue on.
    co_await ReadUntil(kSidesLockedStep);
    // 7: the choice is final.
    if (At(kSidesLockedStep)) {
        refs_.blueButton->interactable = false;
        refs_.redButton->interactable = false;
    }
    // 10: the start button, the only frame it works at. 11: the fight, until a rooster falls.
    co_await ReadUntil(kCageShownStep);
    // 14: the cage comes; 15: until the player opens it, which moves on 3 seconds later.
    if (At(kCageShownStep)) refs_.hawlaObj->SetActive(true);
    co_await ReadUntil(kPickAgainStep);
    // 19: the cage goes and the pick panel comes back.
    if (At(kPickAgainStep)) {
        refs_.hawlaObj->SetActive(false);
        refs_.pickPanel->SetActive(true);
    }
    // 23: the last frame; the hand-over takes the player on.
    co_await ReadUntil(kLastStep);
    if (At(kLastStep)) Finish();
    // Past the last frame (the cage opened twice) the next button is back.
    for (;;) co_await ReadUntil(dialogueCount + 1);
}

engine::Routine TutorialScript::ReadUntil(int step) {
    for (;;) {
        const int at = dialogueCount;
        ShowButtons(at);
        if (at >= step) co_return;
        co_await engine::Until([this, at] { return dialogueCount != at; });
    }
}

void TutorialScript::ShowButtons(int step) {
    const bool waiting = std::find(kWaitSteps.begin(), kWaitSteps.end(), step) != kWaitSteps.end();
    refs_.nextFrameButton->gameObject().SetActive(!waiting);
    refs_.startButton->interactable = step == kStartStep;
}

void TutorialScript::Finish() {
    // Set before the hand-over, so leaving now still counts the tutorial as done. Only a change is written:
    // the store rewrites its file on every write.
    auto& prefs = runtime().prefs;
    if (prefs.GetInt(pref::kFirstCounter) != 1) prefs.SetInt(pref::kFirstCounter, 1);
    refs_.loadingTransitionPanel->SetActive(true);
}

void TutorialScript::TutorialNextButton() {
    StartRoutine(NextFrameDelay());
}

engine::Routine TutorialScript::NextFrameDelay() {
    dialogueCount += 1;
    for (std::size_t i = 0; i < refs_.howToPlayPanel->ChildCount(); ++i)
        refs_.howToPlayPanel->GetChild(i)->SetActive(false);
    if (dialogueCount >= 0)
        if (auto* frame = refs_.howToPlayPanel->GetChild(static_cast<std::size_t>(dialogueCount)))
            frame->SetActive(true);
    refs_.nextFrameButton->interactable = false;
    co_await engine::Seconds(kNextLockSeconds);
    refs_.nextFrameButton->interactable = true;
}

void TutorialScript::SideColorPicker(const std::string& colorName) {
    refs_.betText->text = colorName;
}

}  // namespace roost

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

void TutorialScript::Update() {
    const bool waiting = std::ranges::find(kWaitSteps, dialogueCount) != kWaitSteps.end();
    if (nextFrameButton) nextFrameButton->gameObject().SetActive(!waiting);

    if (dialogueCount == kCageShownStep && hawlaObj) hawlaObj->SetActive(true);
    if (dialogueCount == kSidesLockedStep) {
        if (blueButton) blueButton->interactable = false;
        if (redButton) redButton->interactable = false;
    }
    if (startButton) startButton->interactable = dialogueCount == kStartStep;
    if (dialogueCount == kPickAgainStep) {
        if (hawlaObj) hawlaObj->SetActive(false);
        if (pickPanel) pickPanel->SetActive(true);
    }
    if (dialogueCount == kLastStep) {
        // Set before the hand-over, so leaving now still counts the tutorial as done. Only a change is
        // written: the store rewrites its file on every write.
        auto& prefs = runtime().prefs;
        if (prefs.GetInt(pref::kFirstCounter) != 1) prefs.SetInt(pref::kFirstCounter, 1);
        if (loadingTransitionPanel) loadingTransitionPanel->SetActive(true);
    }
}

void TutorialScript::TutorialNextButton() {
    StartRoutine(NextFrameDelay());
}

engine::Routine TutorialScript::NextFrameDelay() {
    dialogueCount += 1;
    if (howToPlayPanel) {
        for (std::size_t i = 0; i < howToPlayPanel->ChildCount(); ++i)
            howToPlayPanel->GetChild(i)->SetActive(false);
        if (dialogueCount >= 0)
            if (auto* frame = howToPlayPanel->GetChild(static_cast<std::size_t>(dialogueCount)))
                frame->SetActive(true);
    }
    if (nextFrameButton) nextFrameButton->interactable = false;
    co_await engine::Seconds(kNextLockSeconds);
    if (nextFrameButton) nextFrameButton->interactable = true;
}

void TutorialScript::SideColorPicker(const std::string& colorName) {
    if (betText) betText->text = colorName;
}

}  // namespace roost

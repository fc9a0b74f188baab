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
    refs_ = refs;
    engine::CheckWiring(runtime(), "TutorialScript", refs_);
}

void TutorialScript::Start() {
    StartRoutine(Steps());
}

engine::Routine TutorialScript::Steps() {
    for (;;) {
        const int step = dialogueCount;
        ShowStep(step);
        co_await engine::Until([this, step] { return dialogueCount != step; });
    }
}

void TutorialScript::ShowStep(int step) {
    const bool waiting = std::find(kWaitSteps.begin(), kWaitSteps.end(), step) != kWaitSteps.end();
    refs_.nextFrameButton->gameObject().SetActive(!waiting);

    if (step == kCageShownStep && refs_.hawlaObj) refs_.hawlaObj->SetActive(true);
    if (step == kSidesLockedStep) {
        refs_.blueButton->interactable = false;
        refs_.redButton->interactable = false;
    }
    refs_.startButton->interactable = step == kStartStep;
    if (step == kPickAgainStep) {
        refs_.hawlaObj->SetActive(false);
        refs_.pickPanel->SetActive(true);
    }
    if (step == kLastStep) {
        // Set before the hand-over, so leaving now still counts the tutorial as done. Only a change is
        // written: the store rewrites its file on every write.
        auto& prefs = runtime().prefs;
        if (prefs.GetInt(pref::kFirstCounter) != 1) prefs.SetInt(pref::kFirstCounter, 1);
        refs_.loadingTransitionPanel->SetActive(true);
    }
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

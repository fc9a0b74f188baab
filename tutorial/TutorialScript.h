#pragma once
// The guided walkthrough of "TutorialScene": a counter of dialogue steps that shows one frame of the
// how-to-play panel at a time and, by the step, hides the next button while the player has something else to
// do (pick a side, start the fight, watch it, open the cage), shows the cage and the pick panel, and at the
// last step marks the tutorial done and starts the hand-over to the first real match.
//
// Lives on the scene object "Tutorial"; the roosters and the cage find it there to move the dialogue on.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"

namespace roost {

class TutorialScript : public engine::Behaviour {
public:
    // What the scene builder hands over; all of it lives as long as the scene.
    struct Refs {
        engine::GameObject* howToPlayPanel = nullptr;  // child k is the frame of step k
        engine::Button* nextFrameButton = nullptr;
        engine::Label* betText = nullptr;        // the chosen side
        engine::GameObject* hawlaObj = nullptr;  // the cage panel
        engine::GameObject* pickPanel = nullptr;
        engine::GameObject* loadingTransitionPanel = nullptr;  // carries the LoadingTransitionScript
        engine::Button* blueButton = nullptr;
        engine::Button* redButton = nullptr;
        engine::Button* startButton = nullptr;

        void List(engine::WiringCheck& check) const;
    };
    // Takes the scene references and checks them once.
    void Wire(const Refs& refs);
    const Refs& refs() const { return refs_; }

    void Start() override;

    // The next button: one step on, then the button rests for half a second so a double tap counts once.
    void TutorialNextButton();
    // Advances the dialogue by one step; also started by the dying rooster and by the cage.
    engine::Routine NextFrameDelay();
    // The side buttons: the label shows the side's name ("BLUE", "RED").
    void SideColorPicker(const std::string& colorName);

    int DialogueCount() const { return dialogueCount; }

    // The steps the walkthrough acts on.
    static constexpr int kSideStep = 6;         // waits for a side
    static constexpr int kSidesLockedStep = 7;  // the side choice is final
    static constexpr int kStartStep = 10;       // waits for the start button
    static constexpr int kFightStep = 11;       // waits for a rooster to fall
    static constexpr int kCageShownStep = 14;
    static constexpr int kCageStep = 15;  // waits for the cage to be opened
    static constexpr int kPickAgainStep = 19;
    static constexpr int kLastStep = 23;
    static constexpr int kFrameCount = 24;
    static constexpr float kNextLockSeconds = 0.5f;

private:
    // Shows each step as the counter reaches it: the next button, the side and start buttons, the cage, the
    // pick panel, the hand-over.
    engine::Routine Steps();
    void ShowStep(int step);

    int dialogueCount = 0;
    Refs refs_;
};

}  // namespace roost

#pragma once
// The guided walkthrough of "TutorialScene": one routine (Steps) that goes through the dialogue's frames in
// order as the counter moves on, one frame of the how-to-play panel at a time. It hides the next button
// while the player has something else to do (pick a side, start the fight, watch it, open the cage), locks
// the sides, shows the cage and the pick panel again, and at the last frame marks the tutorial done and
// starts the hand-over to the first real match. The next button, a fallen rooster and the cage move the
// counter.
//
// Lives on the scene object "Tutorial"; the roosters and the cage are handed it by the scene builder.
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
    // The walkthrough, frame by frame.
    engine::Routine Steps();
    // Follows the counter frame by frame, with the next and start buttons as each frame wants them, until it
    // stands at `step` or beyond.
    engine::Routine ReadUntil(int step);
    void ShowButtons(int step);
    bool At(int step) const { return dialogueCount == step; }
    void Finish();

    int dialogueCount = 0;
    Refs refs_;
};

}  // namespace roost

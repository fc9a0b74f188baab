#pragma once
// Mang Tonyo points at what he talks about: at some steps of the dialogue a gold frame lies around the thing
// he means (the pick panel, the side buttons, the side label, the start button, the cage) with an arrow
// bobbing over it. It follows the thing's place on the screen every tick, so any width fits.
//
// It also keeps the cage shut until he asks for it: a tap on the cage before the cage step would move the
// dialogue on past his request and leave him waiting for a tap that cannot come.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class TutorialScript;

class TutorialPointer : public engine::Behaviour {
public:
    struct Mark {
        int step;
        std::vector<std::string> targets;  // object paths; the frame goes around all of them
        bool arrowBelow = false;           // under the target, pointing up (when his words are above it)
        bool arrowBeside = false;          // left of the target, pointing right (his words and Next above)
    };
    std::vector<Mark> marks;

    const TutorialScript* tutorial = nullptr;
    engine::GameObject* frame = nullptr;     // a child of the canvas, drawn over the others
    engine::GameObject* arrow = nullptr;     // over the frame
    engine::Button* cage = nullptr;          // pressable from the cage step on
    engine::GameObject* cageHint = nullptr;  // "Tap the cage!", shown from the cage step until the cage opens
    // Widgets the arrow never lies over while they show, besides his words (the red side's card).
    std::vector<const engine::GameObject*> keepClear;

    static constexpr float kMargin = 10;     // canvas units around the target
    static constexpr float kBobHeight = 12;  // canvas units
    static constexpr float kBobSeconds = 0.8f;

    // The step's targets, when it has any.
    const Mark* MarkAt(int step) const;
    void Update() override;

private:
    static constexpr float kTouching = 4;  // canvas units of overlap that only touch
    // Whether the arrow, standing at `at` between bobs, would lie over the words of the step's frame or a
    // widget kept clear.
    bool CoversWords(engine::Rect at, int step, bool beside) const;
    float clock_ = 0;
    bool hintShown_ = false;
};

// The pointer with its frame "PointerFrame" and arrow "PointerArrow", at the end of `canvas`.
TutorialPointer& MakeTutorialPointer(engine::GameObject& canvas, const TutorialScript& tutorial,
                                     engine::Button* cage);

}  // namespace roost

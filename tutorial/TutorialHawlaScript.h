#pragma once
// The cage of the tutorial ("hawla"): opening it gives the player the rooster Ginaw for keeps and moves the
// dialogue on 3 seconds later, once the player has had a look at the bird.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"

namespace roost {

class TutorialScript;

class TutorialHawlaScript : public engine::Behaviour {
public:
    // The cage's handler: grants Ginaw ("GinawAttack.json") and starts the delayed advance. False when the
    // grant could not be saved (the dialogue goes on; the cage panel tells the player).
    bool NextPanelDelayBtn();

    static constexpr float kAdvanceSeconds = 3.0f;

    // The walkthrough the cage moves on; it lives as long as the scene.
    struct Refs {
        TutorialScript* tutorial = nullptr;
        void List(engine::WiringCheck& check) const { check("tutorial", tutorial); }
    };
    void Wire(const Refs& refs) {
        engine::CheckWiring(runtime(), "TutorialHawlaScript", refs);
        refs_ = refs;
    }

private:
    Refs refs_;
    engine::Routine NextPanelDelay();
};

}  // namespace roost

#pragma once
// The tutorial's way out: the back button and the Escape / back key go straight to the main menu. Leaving
// early leaves "FirstCounter" as it is, so the next betting match brings the player back here.
#include "engine/Behaviour.h"

namespace roost {

class TutorialBackScript : public engine::Behaviour {
public:
    void Update() override;
    void ToMainMenu();

    static constexpr const char* kMainMenu = "SampleScene";
};

}  // namespace roost

#pragma once
// The Escape key (and the phone's back key) goes back one step: it closes the topmost open screen of the
// list, and with none open does what the scene asks (on the menu: ask whether to quit).
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class MenuBackKey : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> screens;  // topmost first; they live as long as the scene
    std::function<void()> onNothingOpen;
    // Asked before the key closes a screen; false when the screen answers the key itself (a question about
    // changes not saved) and stays open. Every screen closes when left empty.
    std::function<bool(engine::GameObject&)> mayClose;

    void Update() override;
};

}  // namespace roost

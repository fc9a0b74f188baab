#pragma once
// Tells the player, on whatever screen is up, about a save problem no screen of its own reports: a damaged
// save kept aside (once per file, saying what starts afresh) and a preference that could not be written.
// Every scene but the loading screen gets one (DecorateScene); it shows a dialog over a veil with an OK
// button, which takes the presses until the player has read it. Several wait their turn.
#include <deque>
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class SaveNotice : public engine::Behaviour {
public:
    engine::GameObject* panel = nullptr;  // inactive until there is something to say
    engine::Label* text = nullptr;

    void Update() override;
    // The OK button: the next notice, or none.
    void Dismiss();

    // Builds the notice's canvas in the scene and returns its behaviour.
    static SaveNotice& Build(engine::Scene& scene);

private:
    void ShowNext();

    std::deque<std::string> queue_;  // text keys waiting to be shown
};

}  // namespace roost

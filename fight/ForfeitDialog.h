#pragma once
// The question before leaving a fight: "Leave the fight?" with what leaving costs, and two buttons, "Stay"
// and "Leave". While it is open the game holds still (Runtime::SetHeld), so the fight waits where it was.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class ForfeitDialog : public engine::Behaviour {
public:
    std::function<void()> onLeave;  // what leaving does (the way to the menu)
    engine::GameObject* panel = nullptr;

    bool IsOpen() const;
    // Opens the question and holds the game.
    void Ask();
    // Closes it; the fight goes on.
    void Stay();
    // Closes it and leaves.
    void Leave();
};

// An inactive dialog "ForfeitDialog" over everything on `canvas`; `costKey` is the language key of the line
// that says what leaving costs, `titleKey` that of the question.
ForfeitDialog& MakeForfeitDialog(engine::GameObject& canvas, const std::string& costKey,
                                 std::function<void()> onLeave,
                                 const std::string& titleKey = "fight.leaveTitle");

}  // namespace roost

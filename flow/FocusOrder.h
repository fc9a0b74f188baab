#pragma once
// The screen's main action for the keys, when it depends on what can be pressed now: of the widgets listed,
// in order, the first one that a finger could press is the one the first key shows the ring on (the fight
// button once both sides are chosen; until then the first rooster the player may pick, not the back button).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Ui.h"

namespace roost {

class FocusOrder final : public engine::Behaviour {
public:
    // Adds a widget to the end of the order; one whose object is destroyed (a ladder rebuilt) is passed over.
    void Add(engine::Selectable* widget);

    void Update() override;

private:
    struct Entry {
        engine::Handle<engine::GameObject> object;  // reads null once the widget's object is gone
        engine::Selectable* widget = nullptr;
    };
    std::vector<Entry> order_;
};

}  // namespace roost

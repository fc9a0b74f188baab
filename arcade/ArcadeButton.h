#pragma once
// A rooster button of the arcade selection screen: a player rooster is usable only while its progress file
// exists; an enemy button of the ladder shows bright or locked as the ladder opens it.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "fight/Chicken.h"

namespace roost {

class ArcadeButton : public engine::Behaviour {
public:
    // The player's rooster the button stands for (a kind with a saved file); none for an enemy button.
    std::optional<RoosterKind> kind;
    std::string dataToJson;  // kept for the saved layout of the button; nothing reads it
    // The progress file tested, as a full path; stays empty for an enemy button.
    std::string filePath;

    // Ownership is read once, here: a file made later shows on the next visit.
    void Start() override;
    // Enemy buttons only: the lock and the brightness follow the interactable flag the ladder sets.
    void Update() override;
};

}  // namespace roost

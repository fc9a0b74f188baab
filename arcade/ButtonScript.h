#pragma once
// A rooster button of a menu: usable and bright while the rooster's file exists (for None, while the gold
// record exists), and a name label coloured by the rooster's rarity.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class ButtonScript : public engine::Behaviour {
public:
    // The rooster the button stands for (its saved file); none for the gold record.
    std::optional<RoosterKind> kind = RoosterKind::Peklat;
    engine::GameObject* lockedText = nullptr;  // scene reference kept with the button; nothing reads it
    engine::Label* roosterNameText = nullptr;  // lives as long as the scene
    std::string filePath;                      // full path of the file tested, set by Start

    void Start() override;

    // --- handlers ---
    // "<name> Rooster", coloured by the kind's rarity: magenta for a rare one (Peklat, Ginaw), yellow for the
    // legendary Yare, white for a common one and for the gold record.
    void RoosterNameIdentifier(const std::string& roosterName);

    static constexpr engine::Color kMagenta{1, 0, 1, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
};

}  // namespace roost

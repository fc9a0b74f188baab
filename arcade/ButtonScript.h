#pragma once
// A rooster button of a menu: usable and bright while the rooster's file exists (for None, while the gold
// record exists), and a name label coloured by the rooster's rarity.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

class ButtonScript : public engine::Behaviour {
public:
    enum class ButtonType { PeklatButton = 0, GinawButton = 1, YareButton = 2, None = 3 };

    ButtonType buttonType = ButtonType::PeklatButton;
    engine::GameObject* lockedText = nullptr;  // scene reference kept with the button; nothing reads it
    engine::Label* roosterNameText = nullptr;  // lives as long as the scene
    std::string filePath;                      // full path of the file tested, set by Start

    void Start() override;

    // --- handlers ---
    // "<name> Rooster", magenta for Peklat and Ginaw, yellow for Yare, white for None.
    void RoosterNameIdentifier(const std::string& roosterName);

    static constexpr engine::Color kMagenta{1, 0, 1, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
};

}  // namespace roost

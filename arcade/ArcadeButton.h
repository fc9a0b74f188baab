#pragma once
// The rooster buttons that show whether the player owns a rooster by its saved file: bright and usable while
// the file exists, dimmed behind the lock while it does not (arcade/RoosterButtonLook.h).
//
// ArcadeButton: a button of the arcade selection screen. A player rooster is usable only while its progress
// file exists; an enemy button of the ladder shows bright or locked as the ladder opens it.
// ButtonScript: a rooster button of a menu, the same test (for no kind, the gold record's file) and a name
// label coloured by the rooster's rarity.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class ArcadeButton : public engine::Behaviour {
public:
    // The player's rooster the button stands for (a kind with a saved file); none for an enemy button.
    std::optional<RoosterKind> kind;
    // The file tested, as a full path; stays empty for a button that tests none (an enemy, Black, White).
    std::string filePath;

    // Ownership is read once, here: a file made later shows on the next visit.
    void Start() override;
    // Enemy buttons only: the lock and the brightness follow the interactable flag the ladder sets.
    void Update() override;

protected:
    // The file whose existence means the rooster is owned; empty for none.
    virtual std::string OwnershipFile() const;
};

class ButtonScript : public ArcadeButton {
public:
    ButtonScript() { kind = RoosterKind::Peklat; }

    engine::GameObject* lockedText = nullptr;  // scene reference kept with the button; nothing reads it
    engine::Label* roosterNameText = nullptr;  // lives as long as the scene

    void Update() override {}

    // --- handlers ---
    // "<name> Rooster", coloured by the kind's rarity: magenta for a rare one (Peklat, Ginaw), yellow for the
    // legendary Yare, white for a common one and for the gold record.
    void RoosterNameIdentifier(const std::string& roosterName);

    static constexpr engine::Color kMagenta{1, 0, 1, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

protected:
    std::string OwnershipFile() const override;
};

}  // namespace roost

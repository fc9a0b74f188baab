#pragma once
// The settings' second page: the text size (normal, large, larger) and the three switches (calm motion,
// high contrast, sound captions), reached from the settings screen. A choice takes effect at once and is
// saved at once in "Accessibility.json": a player who makes the text larger sees it larger straight away
// and need not find a save button they may not be able to read; a game that is killed loses nothing. A
// write that fails puts the choice back as the file still holds it and says "Settings not saved", as the
// settings page does.
#include <array>

#include "engine/Accessibility.h"
#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class AccessPage : public engine::Behaviour {
public:
    enum class Switch { ReducedMotion, HighContrast, Captions };

    // Scene references, set by BuildAccessScreen (they live as long as the scene).
    struct Refs {
        std::array<engine::Button*, 3> sizes{};     // normal, large, larger
        std::array<engine::Button*, 3> switches{};  // in Switch's order
        engine::GameObject* savedNotice = nullptr;  // the settings' notice: its first child's first child
                                                    // is the label
    };
    Refs refs;

    // The page shows what the run holds each time it opens.
    void OnEnable() override;

    // --- handlers ---
    void TextSizeButton(engine::TextSize size);
    void SwitchButton(Switch which);

    // Lights the chosen size and words each switch as the run holds them.
    void Show();

private:
    // Saves the run's choices; when the write fails, puts `before` back and tells the player.
    void SaveOr(const engine::Accessibility& before);
};

// Fills the overlay `screen` (a veil over the menu) with the page and returns its behaviour; Back hides it.
AccessPage& BuildAccessScreen(engine::GameObject& screen, engine::GameObject& savedNotice);

}  // namespace roost

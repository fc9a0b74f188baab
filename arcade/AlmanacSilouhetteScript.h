#pragma once
// A rooster button of the almanac: shows that rooster's large picture and card, in full colour when owned, as
// a black silhouette with the card's back when not.
#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Wiring.h"
#include "fight/Chicken.h"

namespace roost {

class AlmanacSilouhetteScript : public engine::Behaviour {
public:
    enum class ButtonTypeLock { Locked = 0, Unlocked = 1 };

    // Set with the button; an AlmanacButtonScript on the same object overwrites it from the file at start.
    ButtonTypeLock buttonTypeLock = ButtonTypeLock::Locked;
    engine::SpritePtr backCardImage;  // the back of a card, shown for a rooster not owned

    // What the almanac hands over; both live as long as the scene.
    struct Refs {
        engine::GameObject* characters = nullptr;  // "CharacterBgPanel": child i is rooster i's picture
        engine::GameObject* cards = nullptr;       // "CardBgPanel": child i is rooster i's card

        void List(engine::WiringCheck& check) const;
    };
    void Wire(const Refs& refs);

    // --- handlers ---
    // Shows rooster `roosterOrderNumber` (0..4, the kind table's order) of "CharacterBgPanel" and its card of
    // "CardBgPanel" and hides the others; a number outside 0..4 hides every picture and card.
    void ButtonLockIdentifier(int roosterOrderNumber);

    static constexpr int kRoosters = static_cast<int>(std::size(kAllKinds));  // one per kind, in its order
    static constexpr engine::Color kBlack{0, 0, 0, 1};

private:
    Refs refs_;
};

}  // namespace roost

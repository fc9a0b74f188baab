/*
 * Switches the almanac's large picture and card to one rooster and dresses both by the lock state
 * of the button this behaviour sits on. Wire must run first, because the handler uses both
 * containers without testing them. Picture and card are matched by child index, so both containers
 * must keep the kind table's order.
 */
#include "arcade/AlmanacSilouhetteScript.h"

#include "engine/Runtime.h"

namespace roost {

namespace {
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void AlmanacSilouhetteScript::Refs::List(engine::WiringCheck& check) const {
    check("characters", characters);
    check("cards", cards);
}

void AlmanacSilouhetteScript::Wire(const Refs& refs) {
    engine::CheckWiring(runtime(), "AlmanacSilouhetteScript", refs);
    refs_ = refs;
}

// With roosterOrderNumber 2, children 0, 1, 3 and 4 are hidden in both containers and child 2 is
// shown.
void AlmanacSilouhetteScript::ButtonLockIdentifier(int roosterOrderNumber) {
    for (int i = 0; i < kRoosters; ++i) {
        engine::GameObject* picture = refs_.characters->GetChild(i);
        engine::GameObject* card = refs_.cards->GetChild(i);
        if (i != roosterOrderNumber) {
            SetActive(picture, false);
            // The cards lie on one spot: one left showing from an earlier choice would cover this one.
            SetActive(card, false);
            continue;
        }
        SetActive(picture, true);
        SetActive(card, true);
        // The lock is this button's own, so the number passed must be the index of the same
        // button, as AlmanacSelection::Select does.
        const bool unlocked = buttonTypeLock == ButtonTypeLock::Unlocked;
        if (picture)
            if (auto* image = picture->GetComponent<engine::Image>())
                image->color = unlocked ? engine::Color{1, 1, 1, 1} : kBlack;
        if (!card) continue;
        if (!unlocked)
            if (auto* image = card->GetComponent<engine::Image>()) image->sprite = backCardImage;
        // A locked card takes no press, so its story and ability stay closed.
        if (auto* button = card->GetComponent<engine::Button>()) button->interactable = unlocked;
    }
}

}  // namespace roost

/*
 * Switches the shared almanac panels to one rooster. ButtonLockIdentifier finds both panels by
 * name on each call and walks their children by index, so child order is the rooster number; a
 * missing panel, child or component is passed over.
 */
#include "arcade/AlmanacSilouhetteScript.h"

#include "engine/Runtime.h"

namespace roost {

namespace {
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void AlmanacSilouhetteScript::ButtonLockIdentifier(int roosterOrderNumber) {
    engine::Runtime& rt = runtime();
    engine::GameObject* characters = rt.Find("CharacterBgPanel");
    engine::GameObject* cards = rt.Find("CardBgPanel");
    for (int i = 0; i < kRoosters; ++i) {
        engine::GameObject* picture = characters ? characters->GetChild(i) : nullptr;
        engine::GameObject* card = cards ? cards->GetChild(i) : nullptr;
        if (i != roosterOrderNumber) {
            SetActive(picture, false);
            // The cards lie on one spot: one left showing from an earlier choice would cover this one.
            SetActive(card, false);
            continue;
        }
        SetActive(picture, true);
        SetActive(card, true);
        const bool unlocked = buttonTypeLock == ButtonTypeLock::Unlocked;
        // The tint is set in both cases, so a picture blackened earlier regains its colours once
        // the rooster is unlocked.
        if (picture)
            if (auto* image = picture->GetComponent<engine::Image>())
                image->color = unlocked ? engine::Color{1, 1, 1, 1} : kBlack;
        if (!card) continue;
        if (!unlocked)
            if (auto* image = card->GetComponent<engine::Image>()) image->sprite = backCardImage;
        // A locked card cannot be pressed, so it does not open the zoomed card.
        if (auto* button = card->GetComponent<engine::Button>()) button->interactable = unlocked;
    }
}

}  // namespace roost

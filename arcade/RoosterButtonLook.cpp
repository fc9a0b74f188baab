/*
 * Turns one owned flag into a rooster button's picture colour, lock and usability.
 */
#include "arcade/RoosterButtonLook.h"

#include "engine/Ui.h"

namespace roost::rooster_button {

void ShowOwned(engine::GameObject& button, bool owned) {
    // Children are found by position, so reordering them in the scene would recolour or hide the
    // wrong object.
    if (engine::GameObject* picture = button.GetChild(0))
        if (auto* image = picture->GetComponent<engine::Image>()) image->color = owned ? kWhite : kDimmed;
    if (engine::GameObject* lock = button.GetChild(1)) lock->SetActive(!owned);
}

void SetOwned(engine::GameObject& button, bool owned) {
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = owned;
    ShowOwned(button, owned);
}

}  // namespace roost::rooster_button

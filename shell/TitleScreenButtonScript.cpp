/*
 * Recolours labels found on the first child of each button, skipping any that are missing.
 */
#include "shell/TitleScreenButtonScript.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

namespace {
void Colour(const engine::GameObject* button, engine::Color color) {
    engine::GameObject* child = button ? button->GetChild(0) : nullptr;
    if (auto* label = child ? child->GetComponent<engine::Label>() : nullptr) label->color = color;
}
}  // namespace

void TitleScreenButtonScript::ButtonColorSelector() {
    for (engine::GameObject* button : GameModeButton) Colour(button, kIdle);
    // Last, because this button may itself be in the list just reset.
    Colour(&gameObject(), kChosen);
}

}  // namespace roost

/*
 * Polls the Escape and back keys every frame and loads the main menu scene when either goes down.
 */
#include "tutorial/TutorialBackScript.h"

#include "engine/Runtime.h"

namespace roost {

void TutorialBackScript::Update() {
    const auto& input = runtime().input;
    if (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Back)) ToMainMenu();
}

void TutorialBackScript::ToMainMenu() {
    runtime().scenes.LoadScene(kMainMenu);
}

}  // namespace roost

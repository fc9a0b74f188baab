/*
 * Spends each Escape or Back press on one open screen at most.
 */
#include "flow/MenuBackKey.h"

#include "engine/Runtime.h"

namespace roost {

void MenuBackKey::Update() {
    engine::Input& input = runtime().input;
    if (!input.GetKeyDown(engine::Key::Escape) && !input.GetKeyDown(engine::Key::Back)) return;
    for (engine::GameObject* screen : screens)
        if (screen && screen->ActiveSelf()) {
            if (!mayClose || mayClose(*screen)) screen->SetActive(false);
            // Even a refused close uses up the press, so screens beneath stay open.
            return;
        }
    if (onNothingOpen) onNothingOpen();
}

}  // namespace roost

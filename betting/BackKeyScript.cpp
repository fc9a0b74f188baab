/*
 * Turns a back press into the first that applies: answering an open forfeit question, asking it
 * during a fight, or loading the menu.
 */
#include "betting/BackKeyScript.h"

#include "engine/Runtime.h"
#include "fight/ForfeitDialog.h"

namespace roost {

void BackKeyScript::Update() {
    engine::Runtime& rt = runtime();
    if (rt.input.GetKeyDown(engine::Key::Escape) || rt.input.GetKeyDown(engine::Key::Back)) Back();
}

void BackKeyScript::Back() {
    if (forfeit && forfeit->IsOpen()) {
        forfeit->Stay();
        return;
    }
    // Without a dialog or an inFight callback, back leaves unasked.
    if (forfeit && inFight && inFight()) {
        forfeit->Ask();
        return;
    }
    LeaveToMenu(runtime());
}

void BackKeyScript::LeaveToMenu(engine::Runtime& rt) {
    rt.SetTimeScale(1);
    rt.scenes.LoadScene("SampleScene");
}

}  // namespace roost

/*
 * Shows a veil with the paused text while the window lacks focus. Update checks the focus each
 * tick and changes the veil only when its state differs; holding the game itself is not done here.
 */
#include "fight/PauseVeil.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace roost {

void PauseVeil::Update() {
    const bool away = !runtime().HasFocus();
    if (veil && veil->ActiveSelf() != away) veil->SetActive(away);
}

PauseVeil& MakePauseVeil(engine::GameObject& canvas) {
    // Update must sit on this holder and not on the veil, which is inactive most of the time and
    // could not switch itself on.
    auto& holder = engine::MakeWidget(canvas, "Pause", {.anchor = engine::Anchor::Stretch, .size = {0, 0}});
    auto& pause = holder.AddComponent<PauseVeil>();
    auto& veil = engine::MakePanel(holder, "PauseVeil",
                                   {.color = {0, 0, 0, 0.55f},
                                    .style = engine::ImageStyle::Solid,
                                    .blocksInput = false,
                                    .active = false});
    engine::MakeLabel(veil, "Text",
                      {.rect = {.anchor = engine::Anchor::Center, .size = {600, 120}},
                       .key = "fight.paused",
                       .fontSize = 80,
                       .bold = true,
                       .color = {1, 0.9f, 0.45f, 1}});
    pause.veil = &veil;
    return pause;
}

}  // namespace roost

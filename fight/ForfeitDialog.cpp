/*
 * Asks before a fight is left and holds the game still while the question is up. Ask opens the
 * panel and takes the hold; Stay and Leave both close it and give the hold back, and Leave then
 * runs the callback given at build time. The panel's active state is the only record of whether
 * the question is open.
 */
#include "fight/ForfeitDialog.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace roost {

using engine::Anchor;

bool ForfeitDialog::IsOpen() const {
    return panel && panel->ActiveSelf();
}

void ForfeitDialog::Ask() {
    // Asking twice changes nothing, and without a panel the game is not held, since no button
    // could release it.
    if (!panel || IsOpen()) return;
    panel->SetActive(true);
    runtime().SetHeld(true);
    runtime().log.Info("Asked before leaving the fight");
}

void ForfeitDialog::Stay() {
    // Only an open question gives up the hold, so a stray call cannot release one taken elsewhere.
    if (!IsOpen()) return;
    panel->SetActive(false);
    runtime().SetHeld(false);
}

void ForfeitDialog::Leave() {
    if (panel) panel->SetActive(false);
    // The hold ends before onLeave runs, so whatever leaving starts does not begin in a held game.
    runtime().SetHeld(false);
    runtime().log.Info("Left the fight");
    if (onLeave) onLeave();
}

ForfeitDialog& MakeForfeitDialog(engine::GameObject& canvas, const std::string& costKey,
                                 std::function<void()> onLeave, const std::string& titleKey) {
    // The behaviour sits on an always-active holder so it can open its panel.
    auto& holder = engine::MakeWidget(canvas, "Forfeit", {.anchor = Anchor::Stretch, .size = {0, 0}});
    auto& dialog = holder.AddComponent<ForfeitDialog>();
    dialog.onLeave = std::move(onLeave);
    auto& veil =
        engine::MakePanel(holder, "ForfeitDialog",
                          {.color = {0, 0, 0, 0.6f}, .style = engine::ImageStyle::Solid, .active = false});
    dialog.panel = &veil;
    auto& box = engine::MakePanel(veil, "Box", {.rect = {.anchor = Anchor::Center, .size = {620, 330}}});
    engine::MakeLabel(box, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 28}, .size = {580, 56}},
                       .key = titleKey,
                       .fontSize = 40,
                       .bold = true});
    engine::MakeLabel(box, "Cost",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 96}, .size = {580, 80}},
                       .key = costKey,
                       .fontSize = 26,
                       .color = {1, 0.86f, 0.35f, 1}});
    // The buttons are 260 wide and centred 150 to either side, which leaves a gap of 40 between
    // them.
    engine::MakeButton(box, "StayButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {150, -30}, .size = {260, 84}},
                        .key = "fight.stay",
                        .onClick = [&dialog] { dialog.Stay(); }})
        .focusFirst = true;  // the safe answer
    engine::MakeButton(box, "LeaveButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {-150, -30}, .size = {260, 84}},
                        .key = "fight.leave",
                        .color = engine::palette::kRed,
                        .onClick = [&dialog] { dialog.Leave(); }});
    return dialog;
}

}  // namespace roost

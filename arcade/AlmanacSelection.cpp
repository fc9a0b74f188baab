#include "arcade/AlmanacSelection.h"

#include "arcade/AlmanacSilouhetteScript.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

void AlmanacSelection::Select(int index) {
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        engine::Image* frame = choices[i].frame;
        if (!frame) continue;
        frame->color = i == index ? kChosenFrame : kFrame;
        const float s = i == index ? kChosenScale : 1;
        frame->gameObject().visual.scale = {s, s};
    }
    if (AlmanacSilouhetteScript* s = choices[index].silhouette) s->ButtonLockIdentifier(index);
}

void AlmanacSelection::OnEnable() {
    // Ownership has been read again by the buttons as the almanac opened; the first unlocked one is shown.
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const AlmanacSilouhetteScript* s = choices[i].silhouette;
        // With none unlocked, Select is not called and the earlier look remains.
        if (s && s->buttonTypeLock == AlmanacSilouhetteScript::ButtonTypeLock::Unlocked) {
            Select(i);
            return;
        }
    }
}

}  // namespace roost

/*
 * Decides focusFirst afresh on every update, leaving it on at most one listed widget.
 */
#include "flow/FocusOrder.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

void FocusOrder::Add(engine::Selectable* widget) {
    if (widget) order_.push_back({widget->gameObject().GetHandle(), widget});
}

void FocusOrder::Update() {
    bool given = false;
    for (const Entry& entry : order_) {
        // Once the handle reads null the raw widget pointer dangles, so nothing may touch it.
        if (!entry.object) continue;
        engine::Selectable* widget = entry.widget;
        const bool ready = !given && widget->IsInteractable() && widget->gameObject().ActiveInHierarchy();
        widget->focusFirst = ready;
        given = given || ready;
    }
}

}  // namespace roost

#include "flow/FocusOrder.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

void FocusOrder::Update() {
    bool given = false;
    for (engine::Selectable* widget : order) {
        if (!widget) continue;
        const bool ready = !given && widget->IsInteractable() && widget->gameObject().ActiveInHierarchy();
        widget->focusFirst = ready;
        given = given || ready;
    }
}

}  // namespace roost

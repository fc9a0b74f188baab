/*
 * Counts the active children first and then places them, every frame, so the row closes up when a
 * slot is hidden.
 */
#include "arcade/CentredRow.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

void CentredRow::Update() {
    engine::GameObject& row = gameObject();
    int shown = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i)
        if (row.GetChild(i)->ActiveSelf()) ++shown;
    // Three slots at step 150 start at -150, then 0 and 150; a single one sits at 0.
    float x = -step * static_cast<float>(shown - 1) / 2;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        engine::GameObject* slot = row.GetChild(i);
        if (!slot->ActiveSelf()) continue;
        if (auto* rect = slot->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
        // An active slot without a RectTransform still takes up a place.
        x += step;
    }
}

}  // namespace roost

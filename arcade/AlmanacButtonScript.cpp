/*
 * Shows on an almanac button whether a rooster's save file exists. Start makes the first reading
 * and OnEnable those of later openings; both go through ShowOwnership, which passes the result on
 * to AlmanacSilouhetteScript in buttonTypeLock.
 */
#include "arcade/AlmanacButtonScript.h"

#include "arcade/AlmanacSilouhetteScript.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
const char* StemOf(AlmanacButtonScript::ButtonType type) {
    switch (type) {
        case AlmanacButtonScript::ButtonType::Peklat:
            return stem::kPeklat;
        case AlmanacButtonScript::ButtonType::Ginaw:
            return stem::kGinaw;
        case AlmanacButtonScript::ButtonType::Yare:
            return stem::kYare;
    }
    return stem::kPeklat;
}
}  // namespace

void AlmanacButtonScript::Start() {
    ShowOwnership();
}

void AlmanacButtonScript::OnEnable() {
    // Before Start has run, enabling does nothing: Start makes the first reading itself.
    if (HasStarted()) ShowOwnership();
}

void AlmanacButtonScript::ShowOwnership() {
    engine::Storage& storage = runtime().storage;
    const std::string name = stem::FileOf(StemOf(buttonType));
    filePath = storage.PathOf(name);
    const bool owned = storage.Exists(name);
    engine::GameObject& self = gameObject();
    // Child 0 is switched on when owned and child 1 when not, so the order of the children
    // matters; a missing one is skipped.
    if (engine::GameObject* picture = self.GetChild(0)) picture->SetActive(owned);
    if (engine::GameObject* lock = self.GetChild(1)) lock->SetActive(!owned);
    if (auto* silhouette = self.GetComponent<AlmanacSilouhetteScript>())
        silhouette->buttonTypeLock = owned ? AlmanacSilouhetteScript::ButtonTypeLock::Unlocked
                                           : AlmanacSilouhetteScript::ButtonTypeLock::Locked;
}

}  // namespace roost

#include "arcade/ArcadeButton.h"

#include "arcade/RoosterButtonLook.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

void ArcadeButton::Start() {
    engine::Storage& storage = runtime().storage;
    const char* stemName = kind ? RowOf(*kind).stem : nullptr;
    filePath = stemName ? storage.PathOf(stem::FileOf(stemName)) : std::string();
    // An empty path names no file, so an enemy button starts locked until the ladder opens it.
    const bool owned = stemName && storage.Exists(stem::FileOf(stemName));
    rooster_button::SetOwned(gameObject(), owned);
}

void ArcadeButton::Update() {
    if (kind) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    rooster_button::ShowOwned(gameObject(), button && button->interactable);
}

}  // namespace roost

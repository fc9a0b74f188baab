/*
 * Locks or opens a button of the selection screen. For player roosters Start decides once by the
 * save file; for enemy buttons Update repeats the look every frame from the Button's interactable
 * flag, which ArcadeGameManager::OpenEnemyLadder sets.
 */
#include "arcade/ArcadeButton.h"

#include "arcade/RoosterButtonLook.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
const char* StemOf(ArcadeButton::ButtonType type) {
    switch (type) {
        case ArcadeButton::ButtonType::PeklatButton:
            return stem::kPeklat;
        case ArcadeButton::ButtonType::GinawButton:
            return stem::kGinaw;
        case ArcadeButton::ButtonType::YareButton:
            return stem::kYare;
        case ArcadeButton::ButtonType::EnemyButton:
            break;
    }
    return nullptr;
}
}  // namespace

void ArcadeButton::Start() {
    engine::Storage& storage = runtime().storage;
    // Null for an enemy button; both uses below test it before building a file name.
    const char* stemName = StemOf(buttonType);
    filePath = stemName ? storage.PathOf(stem::FileOf(stemName)) : std::string();
    // An empty path names no file, so an enemy button starts locked until the ladder opens it.
    const bool owned = stemName && storage.Exists(stem::FileOf(stemName));
    rooster_button::SetOwned(gameObject(), owned);
}

void ArcadeButton::Update() {
    if (buttonType != ButtonType::EnemyButton) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    // A missing Button counts as locked.
    rooster_button::ShowOwned(gameObject(), button && button->interactable);
}

}  // namespace roost

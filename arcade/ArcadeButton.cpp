/*
 * Decides whether a rooster button looks owned or locked. Start asks the virtual OwnershipFile for
 * a file name and tests that file once. Buttons without a kind are instead refreshed by
 * ArcadeButton::Update from their interactable flag, while ButtonScript turns that refresh off.
 */
#include "arcade/ArcadeButton.h"

#include "arcade/RoosterButtonLook.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

// Empty both for a button without a kind and for a kind whose row has no stem; Start treats the
// two alike.
std::string ArcadeButton::OwnershipFile() const {
    const char* stemName = kind ? RowOf(*kind).stem : nullptr;
    return stemName ? stem::FileOf(stemName) : std::string();
}

void ArcadeButton::Start() {
    engine::Storage& storage = runtime().storage;
    const std::string name = OwnershipFile();
    filePath = name.empty() ? std::string() : storage.PathOf(name);
    // An empty name is no file, so an enemy button starts locked until the ladder opens it.
    rooster_button::SetOwned(gameObject(), !name.empty() && storage.Exists(name));
}

void ArcadeButton::Update() {
    if (kind) return;
    // A button object without a Button component is shown as locked.
    auto* button = gameObject().GetComponent<engine::Button>();
    rooster_button::ShowOwned(gameObject(), button && button->interactable);
}

// Start reaches this through the virtual call, so a menu button without a kind tests the gold
// record's file.
std::string ButtonScript::OwnershipFile() const {
    return kind ? ArcadeButton::OwnershipFile() : std::string(file::kSaveData);
}

void ButtonScript::RoosterNameIdentifier(const std::string& roosterName) {
    if (!roosterNameText) return;
    roosterNameText->text = roosterName + " Rooster";
    // Without a kind the rarity falls back to Common, so no table row is looked up.
    switch (kind ? RowOf(*kind).rarity : Rarity::Common) {
        case Rarity::Rare:
            roosterNameText->color = kMagenta;
            break;
        case Rarity::Legendary:
            roosterNameText->color = kYellow;
            break;
        case Rarity::Common:
            roosterNameText->color = rooster_button::kWhite;
            break;
    }
}

}  // namespace roost

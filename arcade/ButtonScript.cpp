/*
 * Tests in Start whether the file behind the button exists and passes the answer to SetOwned;
 * nothing here looks again, so a file that appears later leaves the button as it was. The name
 * label is independent of that test: its colour follows the rarity, not the ownership.
 */
#include "arcade/ButtonScript.h"

#include "arcade/RoosterButtonLook.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
// A kind every player has keeps no file: its button tests none.
std::string FileOf(std::optional<RoosterKind> kind) {
    if (!kind) return file::kSaveData;
    const char* stemName = RowOf(*kind).stem;
    return stemName ? stem::FileOf(stemName) : std::string();
}
}  // namespace

void ButtonScript::Start() {
    engine::Storage& storage = runtime().storage;
    const std::string name = FileOf(kind);
    filePath = name.empty() ? std::string() : storage.PathOf(name);
    // The empty test comes first, so storage is not asked about an empty name.
    rooster_button::SetOwned(gameObject(), !name.empty() && storage.Exists(name));
}

void ButtonScript::RoosterNameIdentifier(const std::string& roosterName) {
    if (!roosterNameText) return;
    roosterNameText->text = roosterName + " Rooster";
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

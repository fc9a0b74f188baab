/*
 * Ties a menu button to one save file: Start picks the file from buttonType, keeps its full path
 * and sets the button's look by whether that file exists. The test is made only in Start, so a
 * file created later does not unlock the button by itself. RoosterNameIdentifier fills the label
 * separately; it depends on buttonType but not on the file.
 */
#include "arcade/ButtonScript.h"

#include "arcade/RoosterButtonLook.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
std::string FileOf(ButtonScript::ButtonType type) {
    switch (type) {
        case ButtonScript::ButtonType::PeklatButton:
            return stem::FileOf(stem::kPeklat);
        case ButtonScript::ButtonType::GinawButton:
            return stem::FileOf(stem::kGinaw);
        case ButtonScript::ButtonType::YareButton:
            return stem::FileOf(stem::kYare);
        case ButtonScript::ButtonType::None:
            return file::kSaveData;
    }
    // Reached only by a number outside the enum; Start then leaves filePath empty and the button
    // locked.
    return {};
}
}  // namespace

void ButtonScript::Start() {
    engine::Storage& storage = runtime().storage;
    const std::string name = FileOf(buttonType);
    filePath = name.empty() ? std::string() : storage.PathOf(name);
    rooster_button::SetOwned(gameObject(), !name.empty() && storage.Exists(name));
}

void ButtonScript::RoosterNameIdentifier(const std::string& roosterName) {
    if (!roosterNameText) return;
    roosterNameText->text = roosterName + " Rooster";
    switch (buttonType) {
        case ButtonType::PeklatButton:
        case ButtonType::GinawButton:
            roosterNameText->color = kMagenta;
            break;
        case ButtonType::YareButton:
            roosterNameText->color = kYellow;
            break;
        case ButtonType::None:
            roosterNameText->color = rooster_button::kWhite;
            break;
    }
}

}  // namespace roost

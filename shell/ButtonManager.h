#pragma once
// The handlers behind the buttons that lead from one screen to another, and the menu's save-file and settings
// buttons. Scenes place one wherever a button needs it and bind each button to a handler; handlers that take
// an argument get it from the binding.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"

namespace roost {

class SettingsScript;

class ButtonManager : public engine::Behaviour {
public:
    // Scene references (they live as long as the scene).
    SettingsScript* settingsScript = nullptr;
    engine::Slider* volumeSlider = nullptr;
    engine::AudioSource* BGMusic = nullptr;
    engine::Dropdown* languageDropdown = nullptr;
    engine::GameObject* settingsSavedObj = nullptr;  // notice; its first child's first child is the label
    std::string dataToJson;                          // the settings text last written

    // What the main menu hands over (a ButtonManager elsewhere serves the plain handlers only).
    struct Refs {
        engine::Button* DeleteButton = nullptr;
        engine::GameObject* infoPanel = nullptr;  // its direct children are the information pages
        engine::GameObject* whatsNewPanel = nullptr;

        void List(engine::WiringCheck& check) const;
    };
    // Takes the menu's references and checks them once.
    void Wire(const Refs& refs);

    // On the menu: the delete button is usable while there is a save, and says so.
    void Start() override;

    // --- handlers ---
    void TitlePlayButton();
    void PlayButton();
    void GameLoadScene(const std::string& gameSceneName);
    void DeleteSaveFileButton();
    void InfoPanelButton(const engine::GameObject& ObjectToSetActive);
    void ExitButton();
    void ToMainMenu();
    void ToGacha();
    void FirstCounterSetToOne();
    void GotItButton(engine::GameObject& objToSetActive);
    void ArcadeRoosterButton(engine::Button& thisButton);
    void SettingSaveButton();

    // Keeps the button locked for one second of game time, so a double tap has no second effect.
    engine::Routine ArcadeRoosterButtonDelay(engine::Handle<engine::Button> thisButton);

private:
    void ShowDeleteLabel(bool haveSave);
    void ShowSavedNotice(bool saved);

    Refs refs_;
    bool menu_ = false;  // wired by the main menu
};

}  // namespace roost

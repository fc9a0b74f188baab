/*
 * Carries out button presses: scene changes, deletion of the save files, the information tabs and
 * saving the settings. Wire has to come before Start on the menu, and before the handlers that use
 * refs_, since they follow its pointers directly; the other handlers work without it. The stored
 * kFirstCounter ties several of them together: at 0 TitlePlayButton opens the what's-new panel,
 * FirstCounterSetToOne ends that, and deleting the saves sets it back to 0.
 */
#include "shell/ButtonManager.h"

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"
#include "flow/LoadingTarget.h"
#include "saved/SaveFiles.h"
#include "saved/Settings.h"
#include "shell/SaveNotice.h"
#include "shell/SettingsEdits.h"
#include "shell/SettingsScript.h"
#include "shell/ShellText.h"

namespace roost {

namespace {
// Goes by position, not name, so the label's object has to stay the first child.
engine::Label* FirstChildLabel(const engine::GameObject* object) {
    engine::GameObject* child = object ? object->GetChild(0) : nullptr;
    return child ? child->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

void ButtonManager::Refs::List(engine::WiringCheck& check) const {
    check("DeleteButton", DeleteButton);
    check("infoPanel", infoPanel);
    check("whatsNewPanel", whatsNewPanel);
}

void ButtonManager::Wire(const Refs& refs) {
    engine::CheckWiring(runtime(), "ButtonManager", refs);
    refs_ = refs;
    menu_ = true;
}

void ButtonManager::Start() {
    // Without Wire the pointers in refs_ are null, so an instance outside the menu must leave
    // here.
    if (!menu_) return;
    bool haveSave = runtime().storage.Exists(file::kSaveData);
    refs_.DeleteButton->interactable = haveSave;
    ShowDeleteLabel(haveSave);
}

void ButtonManager::ShowDeleteLabel(bool haveSave) {
    if (engine::Label* label = FirstChildLabel(&refs_.DeleteButton->gameObject()))
        SetKeyedText(*label, runtime().text, haveSave ? "shell.delete.has" : "shell.delete.none",
                     haveSave ? "Delete Save Files" : "No Save Files");
}

void ButtonManager::TitlePlayButton() {
    // Only reads the counter, so the panel opens at each press until FirstCounterSetToOne has run.
    if (runtime().prefs.GetInt(pref::kFirstCounter) == 0) refs_.whatsNewPanel->SetActive(true);
}

void ButtonManager::PlayButton() {
    if (engine::GameObject* cam = runtime().MainCamera())
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->backgroundColor = {1, 1, 1, 1};
}

void ButtonManager::GameLoadScene(const std::string& gameSceneName) {
    // Set before the load is requested, so the target is in place whenever the loading scene
    // starts.
    LoadingTarget::sceneName = gameSceneName;
    runtime().scenes.LoadScene(LoadingTarget::kLoadingScene);
}

void ButtonManager::DeleteSaveFileButton() {
    engine::Runtime& rt = runtime();
    // Each file is deleted as asked; one the system refuses to remove is still there, and the player is
    // told which, rather than that everything went. The fights kept to watch again go too: they show the
    // gold and the roosters that are being deleted.
    std::vector<std::string> kept;
    // A failed deletion is noted in `kept` and the loop goes on, so one stubborn file does not
    // save the others.
    for (const std::string& name :
         {std::string(file::kSaveData), stem::FileOf(stem::kGinaw), stem::FileOf(stem::kPeklat),
          stem::FileOf(stem::kYare), std::string(file::kFights)})
        if (!rt.storage.Delete(name)) kept.push_back(name);
    rt.prefs.SetInt(pref::kFirstCounter, 0);
    // Asks the storage again instead of assuming success: if the main save is still there, the
    // button stays usable for another try.
    bool stillHaveSave = rt.storage.Exists(file::kSaveData);
    refs_.DeleteButton->interactable = stillHaveSave;
    ShowDeleteLabel(stillHaveSave);
    if (kept.empty()) {
        rt.log.Error("Deleted, Yes");
        return;
    }
    // Two lists of the same files: `names` has the file names for the log, `files` the names from
    // the text table for the player. The comma goes in front of each entry but the first.
    std::string names, files;
    for (const std::string& name : kept) {
        names += (names.empty() ? "" : ", ") + name;
        files += (files.empty() ? "" : ", ") + rt.text.Get("saves.name." + name);
    }
    rt.log.Error("Not deleted: " + names + "; the rest is deleted");
    std::string text = rt.text.Get("saves.notDeleted");
    // 7 is the length of "{files}"; a text without that mark is left as it is.
    if (std::size_t at = text.find("{files}"); at != std::string::npos) text.replace(at, 7, files);
    if (SaveNotice* notice = SaveNotice::Of(rt)) notice->Tell("saves.notDeleted", text);
}

void ButtonManager::InfoPanelButton(const engine::GameObject& ObjectToSetActive) {
    // The tabs hang under the panel's parent, not the panel: a page named "Rules" would look for
    // "TabRow/RulesTab". A page without a tab is still shown or hidden.
    engine::GameObject* box = refs_.infoPanel->Parent();
    for (std::size_t i = 0; i < refs_.infoPanel->ChildCount(); ++i) {
        engine::GameObject* page = refs_.infoPanel->GetChild(i);
        // Compared by name, so the argument need not be the page itself; if no page has that name,
        // they are all hidden.
        const bool shown = page->name == ObjectToSetActive.name;
        page->SetActive(shown);
        // The tab of the page on show is lit; the others sit back in the panel's brown.
        engine::GameObject* tab = box ? box->FindChild("TabRow/" + page->name + "Tab") : nullptr;
        if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr)
            image->color = shown ? engine::palette::kButton : engine::palette::kPanel;
    }
}

void ButtonManager::ExitButton() {
    runtime().Quit();
}

void ButtonManager::ToMainMenu() {
    runtime().scenes.LoadScene("SampleScene");
}

void ButtonManager::ToGacha() {
    LoadingTarget::sceneName = "GachaScene";
    // The banner belongs to the runtime's ad service and can outlast the scene that showed it, so
    // it is hidden before leaving.
    runtime().ads.HideBanner(false);
    runtime().scenes.LoadScene(LoadingTarget::kLoadingScene);
}

void ButtonManager::FirstCounterSetToOne() {
    runtime().prefs.SetInt(pref::kFirstCounter, 1);
}

void ButtonManager::GotItButton(engine::GameObject& objToSetActive) {
    objToSetActive.SetActive(true);
}

void ButtonManager::ArcadeRoosterButton(engine::Button& thisButton) {
    // Passes a handle because the button may be gone before the wait ends.
    StartRoutine(ArcadeRoosterButtonDelay(thisButton.HandleAs<engine::Button>()));
}

engine::Routine ButtonManager::ArcadeRoosterButtonDelay(engine::Handle<engine::Button> thisButton) {
    if (!thisButton) co_return;
    thisButton->interactable = false;
    co_await engine::Seconds(1);
    // Tested again after the wait, as the check at the top says nothing about a second later.
    if (thisButton) thisButton->interactable = true;
}

void ButtonManager::SettingSaveButton() {
    Settings& settings = Settings::Of(runtime());
    // A missing control falls back to the value in memory, so saving from a screen with only a
    // slider still passes a language.
    const float volume = volumeSlider ? volumeSlider->Value() : settings.Volume();
    const Language language =
        languageDropdown ? LanguageOfEntry(languageDropdown->Value()) : settings.Speaks();
    // Every scene's settings observe the save: the new volume is heard and the new language read at once.
    // Without a file to save into, or when the write fails (the old file intact), the player is told their
    // choice did not stick.
    ShowSavedNotice(settings.Save(volume, language, &dataToJson) == Settings::Saved::Yes);
}

// Settings::Saved has two failures, NoFile and WriteFailed; both arrive here as false and give the
// same message.
void ButtonManager::ShowSavedNotice(bool saved) {
    if (!settingsSavedObj) return;
    settingsSavedObj->SetActive(true);
    if (engine::Label* label = FirstChildLabel(settingsSavedObj->GetChild(0)))
        SetKeyedText(*label, runtime().text, saved ? "shell.settings.saved" : "shell.settings.notSaved",
                     saved ? "Settings saved" : "Settings not saved");
}

}  // namespace roost

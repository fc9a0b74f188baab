// The main menu ("SampleScene").
// [SECTION] pieces              overlays, boxes, titles and bodies the screens share
// [SECTION] screens             background, title screen, mode select, info, settings, what's new,
//                               the confirm dialogs, the saved notice
// [SECTION] the scene           BuildMainMenuScene puts them together
#include "shell/MainMenuScene.h"

#include <algorithm>
#include <string_view>

#include "arcade/AlmanacPanel.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/Replay.h"
#include "flow/MenuBackKey.h"
#include "saved/AdvertisingId.h"
#include "shell/AccessPage.h"
#include "shell/AdManager.h"
#include "shell/BannerAdScript.h"
#include "shell/ButtonManager.h"
#include "shell/SaveNotice.h"
#include "shell/SettingsEdits.h"
#include "shell/SettingsScript.h"
#include "shell/ShellData.h"
#include "shell/TargetFramerate.h"
#include "shell/TitleScreenButtonScript.h"

// The main menu, "SampleScene". Its canvas "MainMenu" holds, bottom to top:
//   0 Background, 1 TitleScreen, 2 ModeSelect, 3 InfoScreen, 4 SettingsScreen, 5 WhatsNewPanel,
//   6 DeleteConfirm, 7 SettingsSavedNotice, 8 QuitConfirm, 9 AlmanacPanel, 10 SettingsUnsaved.
// The delete-save button is "MainMenu" -> 4 (SettingsScreen) -> 0 (SettingsPanel) -> 6; the settings' second
// page is SettingsScreen's child "AccessScreen", drawn over the panel and under the saved notice.

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;

// Black at 0.6 opacity: the screen underneath stays visible but clearly set back.
constexpr engine::Color kDim{0, 0, 0, 0.6f};
// Opaque: nothing of the screen behind a dialog shows through its text.
constexpr engine::Color kBox{0.23f, 0.13f, 0.06f, 1};
// For the button of a game mode whose scene is not registered.
constexpr engine::Color kGrey{0.45f, 0.40f, 0.36f, 1};

// The behaviours of the menu, made first so every panel can bind to them.
struct Menu {
    engine::Scene& scene;
    engine::Runtime& rt;
    ButtonManager& buttons;
    ButtonManager::Refs buttonRefs;
    SettingsScript& settings;
    AdManager& ads;
    BannerAdScript& banner;
    MenuBackKey& backKey;
    // Held by value and gone once the scene is built; a callback that needs something from it has
    // to copy it.
    ShellData data;
};

// A dark veil over the whole screen that holds a dialog box; hidden until asked for.
GameObject& Overlay(GameObject& parent, const std::string& name) {
    return engine::MakePanel(parent, name,
                             {.color = kDim, .style = engine::ImageStyle::Solid, .active = false});
}

GameObject& Box(GameObject& parent, const std::string& name, engine::Vec2 size) {
    // The banner's strip is outside the canvas, so a dialog is simply centred.
    return engine::MakePanel(parent, name, {.rect = {.anchor = Anchor::Center, .size = size}, .color = kBox});
}

engine::Label& Title(GameObject& box, const std::string& key) {
    return engine::MakeLabel(box, "Title",
                             {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {860, 56}},
                              .key = key,
                              .fontSize = 40,
                              .bold = true,
                              .growsWithText = false});  // what stands below it keeps its place
}

engine::Label& Body(GameObject& box, const std::string& name, const std::string& key, engine::RectDef rect,
                    int fontSize = 24) {
    return engine::MakeLabel(box, name, {.rect = rect, .key = key, .fontSize = fontSize});
}

void Hide(GameObject& o) {
    o.SetActive(false);
}

void BuildBackground(Menu& m, GameObject& menu) {
    // 1680 wide: a 21:9 phone sees all of it, 16:9 crops the sides; a wider canvas (the banner's strip kept
    // at the top of a 21:9 phone) has it grow until it covers the sides too.
    engine::Image& bg = engine::MakeImage(
        menu, "Background", {.rect = {.size = {1680, 720}, .cover = true}, .sprite = "menu_bg_low"});
    // SettingsScript gets the image together with both versions of its sprite; the low one is on
    // show from the start.
    m.settings.MainMenuBG = &bg;
    m.settings.bg_ImageLow = m.rt.resources.GetSprite("menu_bg_low");
    m.settings.bg_ImageHigh = m.rt.resources.GetSprite("menu_bg_high");
}

struct TitleTargets {
    GameObject* modeSelect;
    GameObject* info;
    GameObject* settings;
    GameObject* quit;
};

void BuildTitleScreen(Menu& m, GameObject& title, TitleTargets to) {
    engine::MakeImage(
        title, "Logo",
        // Larger text takes the room of a smaller logo: the buttons below need more rows.
        {.rect = {.anchor = Anchor::Top, .pos = {0, 92}, .size = {540, 202}, .textGrow = {-0.84f, -0.84f}},
         .sprite = "logo"});
    engine::MakeButton(title, "PlayButton",
                       {.rect = {.anchor = Anchor::Center, .pos = {0, 90}, .size = {380, 104}},
                        .key = "shell.title.play",
                        .fontSize = 48,
                        .onClick = [b = &m.buttons, to] {
                            b->PlayButton();
                            b->GotItButton(*to.modeSelect);
                            b->TitlePlayButton();
                        }});
    struct Corner {
        const char* name;
        const char* key;
        const char* icon;
    };
    const Corner corners[] = {{"SettingsButton", "shell.settings.button", "icon_settings"},
                              {"InfoButton", "shell.info.button", "icon_info"},
                              {"AdButton", "shell.ad.button", "icon_ad"},
                              {"ExitButton", "shell.exit.button", "icon_exit"}};
    // The corner buttons share the bottom edge in one row, or in two on a narrow (4:3) screen; PLAY and the
    // almanac stand above them however many rows they take.
    GameObject& row = engine::MakeWidget(
        title, "CornerRow",
        {.anchor = Anchor::StretchBottom,
         .pos = {0, -24},
         .size = {-96, 80}});  // clear of a wide phone's notch, however wide the cells grow
    auto& cells = row.AddComponent<engine::RowLayout>();
    cells.minCellWidth = 272;
    cells.growsWithText = true;
    for (const Corner& c : corners) {
        // A page cannot close itself: the web has no Exit.
        if (std::string_view(c.name) == "ExitButton" && !engine::platform::CanQuit()) continue;
        engine::MakeButton(row, c.name,
                           {.rect = {.size = {284, 80}}, .key = c.key, .fontSize = 28, .icon = c.icon});
    }
    title.FindChild("PlayButton")->GetComponent<engine::Button>()->focusFirst = true;
    row.FindChild("SettingsButton")->GetComponent<engine::Button>()->AddListener([b = &m.buttons, to] {
        // The screen opens on what is stored, whatever was left on it unsaved.
        if (b->volumeSlider && b->languageDropdown)
            ShowStoredSettings(b->runtime(), *b->volumeSlider, *b->languageDropdown);
        b->GotItButton(*to.settings);
    });
    row.FindChild("InfoButton")->GetComponent<engine::Button>()->AddListener([b = &m.buttons, to] {
        b->GotItButton(*to.info);
    });
    row.FindChild("AdButton")->GetComponent<engine::Button>()->AddListener([ads = &m.ads] { ads->ShowAd(); });
    // Asks first, as the back key does: a stray tap does not end the game.
    if (GameObject* exit = row.FindChild("ExitButton"))
        exit->GetComponent<engine::Button>()->AddListener([quit = to.quit] { quit->SetActive(true); });
    title.AddComponent<engine::ColumnLayout>().order = {"CornerRow", "AlmanacButton", "PlayButton"};

    m.banner.bannerAdText = &engine::MakeLabel(
        title, "BannerAdText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {640, 40}}, .fontSize = 22});
    m.banner.versionText =
        &engine::MakeLabel(title, "VersionText",
                           {.rect = {.anchor = Anchor::TopRight, .pos = {-16, 12}, .size = {200, 32}},
                            .fontSize = 20,
                            .align = engine::TextAlign::Right});
    m.banner.versionText->anyLanguage = true;
}

void BuildModeSelect(Menu& m, GameObject& modeSelect) {
    GameObject& box = Box(modeSelect, "ModeBox", {620, 640});
    box.GetComponent<engine::RectTransform>()->textGrow = {0, 0.1f};  // room for the taller buttons below
    Title(box, "shell.mode.title");
    std::vector<GameObject*> modeButtons;
    // The modes share the room between the title and the back button: up to three at full height, a fourth
    // a little lower each (still a thumb's height under the banner).
    const auto count = static_cast<float>(std::max<std::size_t>(1, m.data.modes.size()));
    const float step = std::min(112.0f, 400 / count);
    const float height = std::min(96.0f, step - 12);
    float y = step == 112 ? 100 : 92;
    for (const MenuMode& mode : m.data.modes) {
        const bool available = m.rt.scenes.IsRegistered(mode.scene);
        engine::Button& button =
            engine::MakeButton(box, mode.name,
                               {.rect = {.anchor = Anchor::Top, .pos = {0, y}, .size = {460, height}},
                                .key = mode.key,
                                .fontSize = 34,
                                .color = available ? engine::palette::kPanel : kGrey,
                                .textColor = TitleScreenButtonScript::kIdle,
                                .interactable = available});
        modeButtons.push_back(&button.gameObject());
        if (!available) {
            // A mode that is not in this build says so instead of leading nowhere.
            engine::MakeLabel(button.gameObject(), "ComingSoon",
                              {.rect = {.anchor = Anchor::Bottom, .pos = {0, -4}, .size = {440, 30}},
                               .key = "shell.mode.comingSoon",
                               .fontSize = 20});
            button.gameObject().GetChild(0)->GetComponent<engine::RectTransform>()->anchoredPosition = {0,
                                                                                                        -12};
            y += step;
            continue;
        }
        auto& marker = button.gameObject().AddComponent<TitleScreenButtonScript>();
        button.AddListener([&marker] { marker.ButtonColorSelector(); });
        if (mode.scene == "GachaScene")
            button.AddListener([b = &m.buttons] { b->ToGacha(); });
        else
            button.AddListener([b = &m.buttons, scene = mode.scene] { b->GameLoadScene(scene); });
        y += step;
    }
    if (!modeButtons.empty()) modeButtons.front()->GetComponent<engine::Button>()->focusFirst = true;
    for (GameObject* b : modeButtons)
        if (auto* marker = b->GetComponent<TitleScreenButtonScript>()) marker->GameModeButton = modeButtons;
    engine::MakeButton(
        box, "BackButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {-150, -24}, .size = {250, 88}, .textGrow = {0.34f, 0}},
         .key = "shell.back",
         .icon = "icon_back",
         .onClick = [&modeSelect] { Hide(modeSelect); }});
    // The newest fight kept, after a restart too; a fight of another version says why it cannot play.
    engine::MakeButton(
        box, "LastFightButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {150, -24}, .size = {250, 88}, .textGrow = {0.1f, 0.35f}},
         .key = "shell.mode.lastFight",
         .fontSize = 28,
         .color = engine::palette::kPanel,
         .onClick = [&rt = m.rt] {
             std::vector<FightRecord> fights = ReadFights(rt);
             const std::string why =
                 fights.empty() ? rt.text.Get("fight.replayNone") : WhyNotReplayable(rt, fights.back());
             if (why.empty()) {
                 WatchAgain(rt, fights.back());
                 return;
             }
             rt.log.Info("Not replayed: " + why);
             if (SaveNotice* notice = SaveNotice::Of(rt)) notice->Tell("replay", why);
         }});
}

void BuildInfoScreen(Menu& m, GameObject& info) {
    // Taller with larger text: the tabs then take two rows.
    GameObject& box = Box(info, "InfoBox", {960, 600});
    box.GetComponent<engine::RectTransform>()->textGrow = {0, 0.4f};
    Title(box, "shell.info.title");
    // Bottom up: the button, the page above it, the tabs above the page (in as many rows as their labels
    // need).
    box.AddComponent<engine::ColumnLayout>().order = {"GotItButton", "InfoPages", "TabRow"};
    GameObject& pages = engine::MakeWidget(
        box, "InfoPages",
        {.anchor = Anchor::Top, .pos = {0, 192}, .size = {860, 280}, .textGrow = {0, -0.5f}});
    m.buttonRefs.infoPanel = &pages;
    GameObject& tabRow =
        engine::MakeWidget(box, "TabRow", {.anchor = Anchor::Top, .pos = {0, 92}, .size = {860, 88}});
    auto& tabCells = tabRow.AddComponent<engine::RowLayout>();
    tabCells.spacing = 8;
    tabCells.minCellWidth = 160;
    tabCells.maxCellWidth = 260;
    tabCells.cellHeight = 88;
    tabCells.growsWithText = true;
    for (std::size_t i = 0; i < m.data.infoPages.size(); ++i) {
        const InfoPage& p = m.data.infoPages[i];
        GameObject& page =
            engine::MakeWidget(pages, p.name, {.anchor = Anchor::Stretch, .size = {0, 0}}, i == 0);
        // A page of a few sentences in a big box: set large, so it reads from arm's length (it shrinks to
        // fit a longer translation).
        Body(page, "Body", p.bodyKey, {.anchor = Anchor::Stretch, .size = {0, 0}}, 34);
        engine::MakeButton(tabRow, p.name + "Tab",
                           {.rect = {.size = {260, 88}},
                            .key = p.tabKey,
                            .fontSize = 28,
                            .color = i == 0 ? engine::palette::kButton : engine::palette::kPanel,
                            .onClick = [b = &m.buttons, &page] { b->InfoPanelButton(page); }});
    }
    engine::MakeButton(box, "GotItButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -24}, .size = {260, 88}},
                        .key = "shell.info.gotIt",
                        .onClick = [&info] { Hide(info); }});
}

// Leaving the settings: at once when nothing changed, else the question whether to save the changes.
void LeaveSettings(ButtonManager& b, GameObject& screen, GameObject& discardAsk) {
    if (b.volumeSlider && b.languageDropdown &&
        SettingsUnsaved(b.runtime(), *b.volumeSlider, *b.languageDropdown))
        discardAsk.SetActive(true);
    else
        Hide(screen);
}

// "Save your changes?": Discard puts the stored values back and leaves, Save saves and leaves; Back (or
// Escape) closes the question and stays on the settings.
void BuildDiscardAsk(Menu& m, GameObject& ask, GameObject& screen) {
    GameObject& box = Box(ask, "ConfirmBox", {760, 330});
    Title(box, "shell.settings.unsavedTitle");
    Body(box, "Body", "shell.settings.unsavedBody",
         {.anchor = Anchor::Top, .pos = {0, 88}, .size = {680, 90}});
    engine::MakeButton(box, "DiscardButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {-160, -30}, .size = {280, 88}},
                        .key = "shell.settings.discard",
                        .color = engine::palette::kRed,
                        .onClick = [b = &m.buttons, &ask, &screen] {
                            if (b->volumeSlider && b->languageDropdown)
                                ShowStoredSettings(b->runtime(), *b->volumeSlider, *b->languageDropdown);
                            Hide(ask);
                            Hide(screen);
                        }});
    engine::MakeButton(box, "SaveChangesButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {160, -30}, .size = {280, 88}},
                        .key = "shell.settings.save",
                        .onClick =
                            [b = &m.buttons, &ask, &screen] {
                                Hide(ask);
                                Hide(screen);
                                b->SettingSaveButton();
                            }})
        .focusFirst = true;  // keeping what the player chose is the safe answer
}

void BuildSettingsScreen(Menu& m, GameObject& screen, GameObject& deleteConfirm, GameObject& discardAsk,
                         GameObject& savedNotice) {
    using engine::TextAlign;
    GameObject& panel = Box(screen, "SettingsPanel", {940, 640});
    Title(panel, "shell.settings.title");  // 0
    engine::MakeLabel(panel, "VolumeLabel",
                      {.rect = {.anchor = Anchor::TopLeft, .pos = {50, 100}, .size = {300, 48}},
                       .key = "shell.settings.volume",
                       .align = TextAlign::Left});  // 1
    engine::Slider& volume =
        engine::MakeSlider(panel, "VolumeSlider",
                           {.rect = {.anchor = Anchor::TopLeft, .pos = {380, 80}, .size = {500, 88}}});  // 2
    engine::MakeLabel(panel, "LanguageLabel",
                      {.rect = {.anchor = Anchor::TopLeft, .pos = {50, 192}, .size = {300, 48}},
                       .key = "shell.settings.language",
                       .align = TextAlign::Left});  // 3
    engine::Dropdown& language =
        engine::MakeDropdown(panel, "LanguageDropdown",
                             {.rect = {.anchor = Anchor::TopLeft, .pos = {380, 172}, .size = {360, 88}},
                              .options = {"English", "Filipino"}});  // 4
    // Each language is named in its own words, whatever the language chosen.
    if (engine::GameObject* shown = language.gameObject().FindChild("Label"))
        if (auto* l = shown->GetComponent<engine::Label>()) l->anyLanguage = true;
    engine::Label& ram = engine::MakeLabel(
        panel, "RamInfoText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 258}, .size = {860, 60}}, .fontSize = 22});  // 5
    // The memory line's unit, in a caption of its own under it (the line's words stay as they are); it
    // moves down as the line above grows with the text size.
    engine::Label& ramUnit = engine::MakeLabel(
        panel, "RamUnitText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 316}, .size = {860, 34}, .textMove = {0, 30}},
         .fontSize = 20,
         .color = engine::palette::kRim});
    m.buttonRefs.DeleteButton = &engine::MakeButton(
        panel, "DeleteSaveButton",
        {.rect = {.anchor = Anchor::Top, .pos = {-222, 376}, .size = {420, 88}, .textGrow = {0, 0.6f}},
         .key = "shell.delete.none",
         .fontSize = 28,
         .color = engine::palette::kRed,
         .icon = "icon_trash",
         .onClick = [&deleteConfirm] { deleteConfirm.SetActive(true); }});  // 6
    engine::MakeButton(
        panel, "SaveButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {150, -32}, .size = {260, 88}, .textGrow = {0.25f, 0}},
         .key = "shell.settings.save",
         .onClick = [b = &m.buttons] { b->SettingSaveButton(); }});  // 7
    engine::MakeButton(
        panel, "BackButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {-150, -32}, .size = {260, 88}, .textGrow = {0.25f, 0}},
         .key = "shell.back",
         .icon = "icon_back",
         .onClick = [b = &m.buttons, &screen, &discardAsk] { LeaveSettings(*b, screen, discardAsk); }});  // 8
    // The second page: text size, calm motion, high contrast, captions.
    GameObject& access = Overlay(screen, "AccessScreen");
    BuildAccessScreen(access, savedNotice);
    engine::MakeButton(
        panel, "AccessButton",
        {.rect = {.anchor = Anchor::Top, .pos = {222, 376}, .size = {420, 88}, .textGrow = {0, 0.6f}},
         .key = "shell.access.button",
         .fontSize = 28,
         .color = engine::palette::kPanel,
         .icon = "icon_access",
         .onClick = [&access] { access.SetActive(true); }});  // 9

    m.settings.volumeSlider = m.buttons.volumeSlider = &volume;
    m.settings.languageDropdown = m.buttons.languageDropdown = &language;
    {
        // Moving the volume lets the player hear it: a soft blip at the new loudness, a few a second at most
        // while dragging; choosing a language clicks like a button.
        auto& preview =
            engine::MakeWidget(panel, "VolumePreview", {.size = {0, 0}}).AddComponent<engine::AudioSource>();
        engine::Runtime& rt = m.rt;
        volume.onValueChanged.push_back([&rt, &preview, last = -1.0](float value) mutable {
            if (!preview.gameObject().ActiveInHierarchy()) return;  // set from the file, not by the player
            const double now = rt.time.unscaledTime;
            if (last >= 0 && now - last < 0.12) return;
            last = now;
            preview.SetVolume(value);
            preview.PlayOneShot(rt.resources.GetClip("volume_tick"));
        });
        language.onValueChanged.push_back([&rt, &preview](int) {
            if (!preview.gameObject().ActiveInHierarchy()) return;
            preview.SetVolume(rt.audio.uiVolume);
            preview.PlayOneShot(rt.resources.GetClip(rt.ui.clickClip));
        });
    }
    m.settings.ramInfoText = &ram;
    m.settings.ramUnitText = &ramUnit;
}

void BuildWhatsNew(Menu& m, GameObject& whatsNew) {
    // It opens over the mode choice (the next step once it closes): at least as tall as that box, so no rim
    // of it shows above and below.
    GameObject& box = Box(whatsNew, "WhatsNewBox", {900, 640});  // as tall as the modes box behind it
    Title(box, "shell.whatsNew.title");
    engine::MakeImage(
        box, "Guide",
        {.rect = {.anchor = Anchor::Left, .pos = {30, -10}, .size = {220, 260}}, .sprite = "guide"});
    // A few sentences beside Mang Tonyo in a tall box: set large enough to read at arm's length.
    Body(box, "Body", "shell.whatsNew.body",
         {.anchor = Anchor::TopRight, .pos = {-40, 100}, .size = {570, 260}}, 30);
    engine::MakeButton(
        box, "StartTutorialButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {170, -30}, .size = {320, 88}, .textGrow = {0, 0.45f}},
         .key = "shell.whatsNew.start",
         .onClick = [b = &m.buttons] { b->GameLoadScene("Game"); }});  // the match sends a newcomer on
    engine::MakeButton(
        box, "SkipTutorialButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {-170, -30}, .size = {320, 88}, .textGrow = {0, 0.45f}},
         .key = "shell.whatsNew.skip",
         .color = engine::palette::kPanel,
         .onClick = [b = &m.buttons, &whatsNew] {
             b->FirstCounterSetToOne();
             Hide(whatsNew);
         }});
    box.FindChild("StartTutorialButton")->GetComponent<engine::Button>()->focusFirst = true;
    m.buttonRefs.whatsNewPanel = &whatsNew;
}

// A yes/no question; "yes" does `onYes` and closes, "no" just closes.
void BuildConfirm(GameObject& overlay, const std::string& prefix, std::function<void()> onYes,
                  bool withBody) {
    GameObject& box = Box(overlay, "ConfirmBox", {760, withBody ? 400.0f : 230.0f});
    Title(box, prefix + ".confirmTitle");
    if (withBody)
        Body(box, "Body", prefix + ".confirmBody",
             {.anchor = Anchor::Top, .pos = {0, 92}, .size = {680, 150}});
    engine::MakeButton(box, "YesButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {-160, -30}, .size = {280, 88}},
                        .key = prefix + ".yes",
                        .color = engine::palette::kRed,
                        .onClick = [&overlay, onYes = std::move(onYes)] {
                            Hide(overlay);
                            onYes();
                        }});
    engine::MakeButton(box, "NoButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {160, -30}, .size = {280, 88}},
                        .key = prefix + ".no",
                        .onClick = [&overlay] { Hide(overlay); }});
    box.FindChild("NoButton")->GetComponent<engine::Button>()->focusFirst = true;  // the safe answer first
}

void BuildSavedNotice(Menu& m, GameObject& notice) {
    GameObject& box = Box(notice, "NoticeBox", {620, 260});
    engine::MakeLabel(box, "NoticeText",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 40}, .size = {560, 60}},
                       .key = "shell.settings.saved",
                       .fontSize = 32,
                       .bold = true});
    engine::MakeButton(box, "OkButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -30}, .size = {220, 88}},
                        .key = "shell.ok",
                        .onClick = [&notice] { Hide(notice); }});
    m.buttons.settingsSavedObj = &notice;
}
}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    {
        auto& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 0, -10};
        camera.AddComponent<engine::Camera>();
    }
    GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<TargetFramerate>();
    Menu m{.scene = scene,
           .rt = rt,
           .buttons = scene.CreateObject("ButtonManager", &managers).AddComponent<ButtonManager>(),
           .settings = scene.CreateObject("Settings", &managers).AddComponent<SettingsScript>(),
           .ads = scene.CreateObject("AdManager", &managers).AddComponent<AdManager>(),
           .banner = scene.CreateObject("BannerAd", &managers).AddComponent<BannerAdScript>(),
           .backKey = managers.AddComponent<MenuBackKey>(),
           .data = LoadShellData(rt)};
    m.buttons.settingsScript = &m.settings;
    m.banner.gameId = AdGameId(rt);
    {
        auto& music = scene.CreateObject("MenuMusic", &managers).AddComponent<engine::AudioSource>();
        music.clip = rt.resources.GetClip(m.data.menuMusic);
        music.loop = true;
        music.playOnAwake = true;
        music.SetVolume(0);  // the settings give it its volume before the first sound is mixed
        m.settings.bgSong = m.buttons.BGMusic = &music;
    }

    // Every screen exists before any is filled, so buttons can open screens that lie above them.
    GameObject& menu = engine::MakeCanvas(scene, "MainMenu");
    BuildBackground(m, menu);  // 0
    GameObject& title =
        engine::MakeWidget(menu, "TitleScreen", {.anchor = Anchor::Stretch, .size = {0, 0}});  // 1
    GameObject& modeSelect = Overlay(menu, "ModeSelect");                                      // 2
    GameObject& info = Overlay(menu, "InfoScreen");                                            // 3
    GameObject& settingsScreen = Overlay(menu, "SettingsScreen");                              // 4
    GameObject& whatsNew = Overlay(menu, "WhatsNewPanel");                                     // 5
    GameObject& deleteConfirm = Overlay(menu, "DeleteConfirm");                                // 6
    GameObject& savedNotice = Overlay(menu, "SettingsSavedNotice");                            // 7
    GameObject& quitConfirm = Overlay(menu, "QuitConfirm");                                    // 8
    GameObject& almanac = BuildAlmanacPanel(menu);                                             // 9
    GameObject& discardAsk = Overlay(menu, "SettingsUnsaved");                                 // 10

    BuildTitleScreen(m, title, {&modeSelect, &info, &settingsScreen, &quitConfirm});
    engine::MakeButton(title, "AlmanacButton",
                       {.rect = {.anchor = Anchor::Center, .pos = {0, 200}, .size = {300, 80}},
                        .key = "arcade.almanac.button",
                        .fontSize = 30,
                        .color = engine::palette::kPanel,
                        .onClick = [&almanac] { almanac.SetActive(true); }});
    BuildModeSelect(m, modeSelect);
    BuildInfoScreen(m, info);
    BuildSettingsScreen(m, settingsScreen, deleteConfirm, discardAsk, savedNotice);
    BuildDiscardAsk(m, discardAsk, settingsScreen);
    BuildWhatsNew(m, whatsNew);
    BuildConfirm(
        deleteConfirm, "shell.delete", [b = &m.buttons] { b->DeleteSaveFileButton(); }, true);
    BuildSavedNotice(m, savedNotice);
    BuildConfirm(
        quitConfirm, "shell.quit", [b = &m.buttons] { b->ExitButton(); }, false);

    // Back closes the topmost open screen; with none open it asks whether to quit.
    m.backKey.screens = {
        &quitConfirm,    &savedNotice, &deleteConfirm, &whatsNew, settingsScreen.FindChild("AccessScreen"),
        &settingsScreen, &info,        &modeSelect};
    // The almanac's zoomed card closes before the almanac itself.
    m.backKey.screens.insert(m.backKey.screens.begin(), {almanac.FindChild("CardZoomVeil"), &almanac});
    if (engine::platform::CanQuit())
        m.backKey.onNothingOpen = [&quitConfirm] { quitConfirm.SetActive(true); };
    m.backKey.screens.insert(m.backKey.screens.begin(), &discardAsk);
    m.backKey.mayClose = [b = &m.buttons, &settingsScreen, &discardAsk](GameObject& screen) {
        if (&screen != &settingsScreen) return true;
        LeaveSettings(*b, settingsScreen, discardAsk);
        return false;
    };
    m.buttons.Wire(m.buttonRefs);
}

}  // namespace roost

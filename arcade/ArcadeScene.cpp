// The arcade, top to bottom as the player sees it: the ring with its two side anchors, the way back and the
// hint, the player's panel (own roosters and their numbers), the enemy's panel (the ladder and its numbers),
// the upgrade and fight buttons; then the screens that come and go: the upgrade screen with its food, the
// fight's health bars, the intro, the critical panels and the result.
//
// [SECTION] scene data        assets/data/arcade.json
// [SECTION] world             camera, backgrounds, ground, side anchors, music
// [SECTION] selection         player panel, enemy panel, upgrade and fight buttons
// [SECTION] upgrade screen
// [SECTION] fight overlays    health bars, intro, critical panels, result
#include "arcade/ArcadeScene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arcade/ArcadeButton.h"
#include "arcade/ArcadeGameManager.h"
#include "arcade/ArcadeModeButtonScript.h"
#include "arcade/ArcadeRooster.h"
#include "arcade/ArcadeRoosterScript.h"
#include "arcade/ArcadeTemplates.h"
#include "arcade/CentredRow.h"
#include "arcade/FightOverWatcher.h"
#include "arcade/RungLevels.h"
#include "engine/Animator.h"
#include "engine/DataFile.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/CameraShake.h"
#include "fight/Chicken.h"
#include "fight/Cockpit.h"
#include "fight/CriticalBanner.h"
#include "fight/FightSounds.h"
#include "fight/ForfeitDialog.h"
#include "fight/HealthBar.h"
#include "fight/PauseVeil.h"
#include "fight/Replay.h"
#include "fight/RingView.h"
#include "fight/SideHeader.h"
#include "fight/SoundCaptions.h"
#include "flow/FocusOrder.h"
#include "flow/MenuBackKey.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;
namespace palette = engine::palette;

// [SECTION] scene data -------------------------------------------------------------------------------------

struct SceneData {
    std::vector<std::string> fileNames;  // stems whose files the controller creates on arrival
    int foodCount = 4;
    float anchorX = 2.2f;
    float groundY = -2.6f;
    int ladderColumns = 4;
};

SceneData ReadSceneData(engine::Runtime& rt) {
    SceneData d;
    engine::DataObject read =
        engine::ReadDataObject(rt, "data/arcade.json", "the arcade uses its built-in layout");
    if (!read) return d;
    const engine::Json& j = *read;
    if (auto it = j.find("fileNames"); it != j.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_string() && stem::IsKnown(s.get<std::string>()))
                d.fileNames.push_back(s.get<std::string>());
    auto number = [&](const char* key, auto& out, double lo, double hi) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return;
        double v = it->get<double>();
        if (v >= lo && v <= hi) out = static_cast<std::remove_reference_t<decltype(out)>>(v);
    };
    number("foodCount", d.foodCount, 0, 8);
    number("anchorX", d.anchorX, 0.5, 6);
    number("groundY", d.groundY, -4.5, 0);
    number("ladderColumns", d.ladderColumns, 1, 6);
    return d;
}

// The player's own roosters, in the order of their buttons: the kinds a player wins, which have a file.
std::vector<const KindRow*> OwnRoosters() {
    std::vector<const KindRow*> own;
    for (const KindRow& row : KindTable())
        if (row.stem) own.push_back(&row);
    return own;
}

std::string PortraitOf(RoosterKind kind) {
    return std::string("portrait_") + ArtNameOf(kind);
}

class PickedLook;

// Everything the panels bind to, made before the panels.
struct Arcade {
    engine::Scene& scene;
    engine::Runtime& rt;
    SceneData data;
    ArcadeGameManager& gm;
    ArcadeModeButtonScript& screen;
    FightOverWatcher& watcher;
    FightTape& tape;
    std::vector<ArcadeEnemy> ladder;
    // Filled by the panels, handed over once the scene is built.
    ArcadeGameManager::Refs gmRefs;
    ArcadeModeButtonScript::Refs screenRefs;
    FightOverWatcher::Refs watcherRefs;
    // Who was put on each side last: the player's stem and the enemy's rung, for the fight's record.
    struct Picked {
        std::string stem;
        int rung = -1;
    };
    std::shared_ptr<Picked> picked = std::make_shared<Picked>();
    PickedLook* look = nullptr;  // marks the picked buttons; the panels hand it their frames
    FightTape::Setup tapeSetup;
};

// The rooster put on each side stands out among its panel's buttons, in the side's colour, however it got
// there (a tap, the keys, a fight put back to watch again).
class PickedLook final : public engine::Behaviour {
public:
    std::shared_ptr<Arcade::Picked> picked;
    // A frame and its rooster's stem; the ladder's frames, rung by rung. Held by handle: the controller
    // removes the rungs its list has no enemy for.
    std::vector<std::pair<engine::Handle<engine::Image>, std::string>> players;
    std::vector<engine::Handle<engine::Image>> rungs;

    void Update() override {
        for (auto& [frame, stem] : players)
            if (frame) frame->color = stem == picked->stem ? kPlayerPick : kRest;
        for (std::size_t i = 0; i < rungs.size(); ++i)
            if (rungs[i]) rungs[i]->color = static_cast<int>(i) == picked->rung ? kEnemyPick : kRest;
    }

    static constexpr engine::Color kRest{0.42f, 0.25f, 0.12f, 1};
    static constexpr engine::Color kPlayerPick = engine::palette::kBlue;
    static constexpr engine::Color kEnemyPick = engine::palette::kRed;
};

// [SECTION] world ------------------------------------------------------------------------------------------

// The camera and the two side anchors.
struct World {
    GameObject* camera;
    CameraShake* shake;
    GameObject* p1;
    GameObject* p2;
    FightSounds* sounds;
};

World BuildWorld(engine::Scene& scene, const SceneData& data) {
    engine::Runtime& rt = scene.runtime();
    World world{};
    world.camera = &BuildCockpit(scene, data.groundY);
    world.shake = &world.camera->AddComponent<CameraShake>();
    world.p1 = &scene.CreateObject("p1");
    world.p1->localPosition = {-data.anchorX, data.groundY, 0};
    world.p2 = &scene.CreateObject("p2");
    world.p2->localPosition = {data.anchorX, data.groundY, 0};
    {
        world.sounds = &MakeFightSounds(scene);
        auto& music = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
        music.clip = rt.resources.GetClip("match_tune");
        music.loop = true;
        music.playOnAwake = true;
    }
    return world;
}

// [SECTION] selection --------------------------------------------------------------------------------------

// A rooster button: child 0 the picture, child 1 the lock, as ArcadeButton expects.
engine::Button& RoosterButton(GameObject& parent, const std::string& name, engine::RectDef rect,
                              const std::string& portrait, bool interactable, float levelLine = 0) {
    GameObject& o = engine::MakeWidget(parent, name, rect);
    auto& frame = o.AddComponent<engine::Image>();
    frame.style = engine::ImageStyle::Panel;
    frame.color = PickedLook::kRest;
    frame.raycastTarget = true;
    auto& button = o.AddComponent<engine::Button>();
    button.interactable = interactable;
    // The picture and the padlock follow the button's width (the panels narrow on a 4:3 screen); each keeps
    // its proportions inside its box.
    // A ladder rung keeps a line of its own under the picture for its level, a line that grows with the
    // player's text size while the picture gives it the room.
    const float side = std::min(rect.size.x, rect.size.y) - 12 - levelLine;
    const float top = levelLine > 0 ? 4.0f : 6.0f;
    engine::MakeImage(o, "Picture",
                      {.rect = {.anchor = Anchor::StretchTop,
                                .pos = {0, top},
                                .size = {-12, side},
                                .textGrowBy = {0, -levelLine}},
                       .sprite = portrait});
    auto& lock = engine::MakePanel(o, "Lock", {.color = {0.08f, 0.04f, 0.02f, 0.7f}, .blocksInput = false});
    // A padlock over the picture, clear of a ladder button's level line: it reads in every language and
    // fits the narrowest ladder button, where no word for it would at a readable size.
    const float lockSide = std::min(56.0f, side - 8);
    auto& padlock = engine::MakeImage(lock, "Padlock",
                                      {.rect = {.anchor = Anchor::StretchTop,
                                                .pos = {0, top + (side - lockSide) / 2},
                                                .size = {-20, lockSide},
                                                .textGrowBy = {0, -levelLine}},
                                       .sprite = "icon_lock"});
    padlock.gameObject().GetComponent<engine::RectTransform>()->maxSize.x = 56;
    return button;
}

struct StatLabels {
    engine::Label *name, *level, *hp, *atk, *crit;
};

// A side's numbers: name, level, then health, attack and critical damage with their captions.
StatLabels BuildStats(GameObject& panel) {
    auto line = [&](const char* name, float y, int size) -> engine::Label& {
        return engine::MakeLabel(panel, name,
                                 {.rect = {.anchor = Anchor::StretchTop, .pos = {0, y}, .size = {-30, 40}},
                                  .fontSize = size,
                                  .bold = true});
    };
    StatLabels s{};
    s.name = &line("NameText", 342, 30);
    s.name->anyLanguage = true;  // a rooster's own name, the same in every language
    s.level = &line("LevelText", 380, 26);
    s.level->color = {1, 0.86f, 0.35f, 1};
    const struct {
        const char* caption;
        const char* key;
        engine::Label** out;
    } rows[] = {{"HpCaption", "arcade.hp", &s.hp},
                {"AtkCaption", "arcade.atk", &s.atk},
                {"CritCaption", "arcade.crit", &s.crit}};
    float y = 414;
    for (const auto& row : rows) {
        engine::MakeLabel(panel, row.caption,
                          {.rect = {.anchor = Anchor::TopLeft, .pos = {24, y}, .size = {150, 36}},
                           .key = row.key,
                           .fontSize = 24,
                           .align = engine::TextAlign::Left});
        *row.out = &engine::MakeLabel(
            panel, std::string(row.caption).replace(std::string(row.caption).find("Caption"), 7, "Text"),
            {.rect = {.anchor = Anchor::TopRight, .pos = {-24, y}, .size = {100, 36}},
             .fontSize = 26,
             .bold = true,
             .align = engine::TextAlign::Right});
        y += 34;
    }
    return s;
}

// A side's panel takes the room beside the ring (PlaceBesideRing); what it holds follows its width.
GameObject& SidePanel(GameObject& parent, bool blue, const RingSides& sides) {
    auto& panel = engine::MakePanel(parent, blue ? "PlayerPanel" : "EnemyPanel",
                                    {.rect = {.anchor = blue ? Anchor::Left : Anchor::Right,
                                              .pos = {blue ? 16.0f : -16.0f, 0},
                                              .size = {sides.maxWidth, 520}}});
    PlaceBesideRing(panel, blue, sides);
    FollowPanelWidth(
        MakeSideHeader(panel, blue, blue ? "arcade.yourRooster" : "arcade.enemy", {sides.maxWidth - 20, 60}),
        20);
    return panel;
}

// Places a widget across the fraction `from`..`to` of its parent's width, `less` canvas units narrower,
// `y` below the parent's top and `height` high.
void PlaceAcross(GameObject& o, float from, float to, float less, float y, float height) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    rect->anchorMin = {from, 0};
    rect->anchorMax = {to, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, y};
    rect->sizeDelta = {-less, height};
}

void BuildPlayerPanel(Arcade& a, GameObject& select, const RingSides& sides) {
    GameObject& panel = SidePanel(select, true, sides);
    // "Your Rooster" takes two lines in a narrow panel at a large text size: the header grows down for
    // them, and the buttons under it move down as far (the panel has room to spare under its buttons).
    constexpr float kHeaderGrowth = 48;  // per unit of text scale above normal
    if (GameObject* header = panel.FindChild("Header")) {
        header->GetComponent<engine::RectTransform>()->textGrowBy.y = kHeaderGrowth;
        if (GameObject* title = header->FindChild("Title"))
            title->GetComponent<engine::RectTransform>()->textGrowBy.y = kHeaderGrowth;
    }
    auto templates = std::make_shared<std::vector<engine::Prefab>>();
    bool anyOwned = false;
    const std::vector<const KindRow*> roosters = OwnRoosters();
    const auto count = static_cast<float>(roosters.size());
    for (std::size_t i = 0; i < roosters.size(); ++i) {
        const KindRow& own = *roosters[i];
        templates->push_back(PlayerRoosterTemplate(own.stem));
        anyOwned = anyOwned || a.rt.storage.Exists(stem::FileOf(own.stem));
        engine::Button& button =
            RoosterButton(panel, std::string(own.name) + "Button", {.anchor = Anchor::Top, .size = {96, 96}},
                          PortraitOf(own.kind), false);
        // Equal cells across the panel, inside its rim.
        const float cell = 1.0f / count;
        PlaceAcross(button.gameObject(), static_cast<float>(i) * cell, static_cast<float>(i + 1) * cell, 14,
                    84, 96);
        button.gameObject().GetComponent<engine::RectTransform>()->textMove.y = kHeaderGrowth;
        if (auto* rect = button.gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x =
                (static_cast<float>(i) - (count - 1) / 2) * -4;  // the outer cells a little in
        button.gameObject().AddComponent<ArcadeButton>().kind = own.kind;
        button.AddListener(
            [&screen = a.screen, templates, i, stemName = std::string(own.stem), picked = a.picked] {
                screen.PlayerRoosterSpawnerButton((*templates)[i]);
                screen.PlayerLoadingStats(stemName);
                picked->stem = stemName;
            });
        a.gm.playerButtons.push_back(&button.gameObject());
        a.look->players.emplace_back(
            button.gameObject().GetComponent<engine::Image>()->HandleAs<engine::Image>(), own.stem);
    }
    // Without a rooster of their own the player learns where to get one instead of facing three locks.
    auto& none = engine::MakeLabel(panel, "NoRoosterText",
                                   // At a large text size it takes the room of the (empty) name and level
                                   // lines below it, under the buttons as they move down.
                                   {.rect = {.anchor = Anchor::StretchTop,
                                             .pos = {0, 196},
                                             .size = {-30, 110},
                                             .textGrowBy = {0, 224},
                                             .textMove = {0, 16}},
                                    .key = "arcade.noRooster",
                                    .fontSize = 22,
                                    .color = {1, 0.8f, 0.45f, 1}});
    none.gameObject().SetActive(!anyOwned);
    StatLabels s = BuildStats(panel);
    a.screenRefs.playerNameText = s.name;
    a.screenRefs.playerLevelText = s.level;
    a.screenRefs.playerHpText = s.hp;
    a.screenRefs.playerAtkDmgText = s.atk;
    a.screenRefs.playerCritDmgText = s.crit;
}

void BuildEnemyPanel(Arcade& a, GameObject& select, const RingSides& sides) {
    GameObject& panel = SidePanel(select, false, sides);
    // Child i of the list is ladder entry i; the first is always open, the controller opens the next ones.
    // The list and its cells follow the panel's width.
    auto& list = engine::MakeWidget(panel, "enemySelectContent",
                                    {.anchor = Anchor::StretchTop, .pos = {0, 78}, .size = {-12, 252}});
    a.gmRefs.enemySelectContent = &list;
    // Rungs a thumb can hit: as many columns as leave each at least kThumbWidth (three in a 4:3 phone's
    // narrow panel, the ladder's own count in a wide one), the last row centred.
    constexpr float kThumbWidth = 84;
    constexpr float kRungHeight = 84;
    constexpr float kLevelLine = 26;  // a line of 20-unit text
    auto& grid = list.AddComponent<engine::RowLayout>();
    grid.spacing = 6;
    grid.minCellWidth = kThumbWidth;
    grid.maxCellWidth = 100;
    grid.cellHeight = kRungHeight;
    grid.maxColumns = std::max(1, a.data.ladderColumns);
    grid.fromTop = true;
    auto& levels = list.AddComponent<RungLevels>();
    for (std::size_t i = 0; i < a.ladder.size(); ++i) {
        const ArcadeEnemy& enemy = a.ladder[i];
        const std::string name = "Enemy" + std::to_string(i);
        engine::Button& button =
            RoosterButton(list, name, {.anchor = Anchor::Top, .size = {kThumbWidth, kRungHeight}},
                          PortraitOf(enemy.kind), i == 0, kLevelLine);
        // Its own line under the picture, one line of its text high at every text size; RungLevels
        // writes it.
        engine::MakeLabel(button.gameObject(), "Level",
                          {.rect = {.anchor = Anchor::StretchBottom,
                                    .pos = {0, -2},
                                    .size = {0, kLevelLine},
                                    .textGrowBy = {0, kLevelLine}},
                           .text = a.rt.text.Get("arcade.lvl") + std::to_string(enemy.stats.roosterLevel),
                           .fontSize = 20,
                           .bold = true});
        levels.levels[name] = enemy.stats.roosterLevel;
        // The first rung is open from the start and stays so: only the rungs the ladder opens follow it.
        if (i > 0)
            button.gameObject().AddComponent<ArcadeButton>().kind = std::nullopt;
        else
            button.gameObject().GetChild(1)->SetActive(false);
        auto prefab = std::make_shared<engine::Prefab>(EnemyRoosterTemplate(enemy));
        button.AddListener([&screen = a.screen, prefab, stats = enemy.stats, picked = a.picked, i] {
            screen.EnemyRoosterSpawnerButton(*prefab);
            screen.EnemyLoadingStats(stats);
            picked->rung = static_cast<int>(i);
        });
        a.look->rungs.push_back(button.gameObject().GetComponent<engine::Image>()->HandleAs<engine::Image>());
    }
    StatLabels s = BuildStats(panel);
    a.screenRefs.enemyNameText = s.name;
    a.screenRefs.enemyLevelText = s.level;
    a.screenRefs.enemyHpText = s.hp;
    a.screenRefs.enemyAtkDmgText = s.atk;
    a.screenRefs.enemyCritDmgText = s.crit;
}

// [SECTION] upgrade screen ---------------------------------------------------------------------------------

// A bar that shows a number: drawn bright, but no finger can move it.
void ShowOnly(engine::Slider& bar) {
    if (auto* surface = bar.gameObject().GetComponent<engine::Image>()) surface->raycastTarget = false;
}

// Shows what a food did: the panel's numbers, and a fresh copy of the rooster so the fight uses them too.
void RefreshPlayer(ArcadeModeButtonScript& screen, bool respawn) {
    GameObject* p1 = screen.refs().p1;
    GameObject* rooster = p1 ? p1->GetChild(0) : nullptr;
    if (!rooster) return;
    const std::string stemName = rooster->name;
    if (respawn && stem::IsKnown(stemName))
        screen.PlayerRoosterSpawnerButton(PlayerRoosterTemplate(stemName));
    screen.PlayerLoadingStats(stemName);
}

GameObject& BuildUpgradeScreen(Arcade& a, GameObject& canvas) {
    auto& veil =
        engine::MakePanel(canvas, "UpgradePanel",
                          {.color = {0, 0, 0, 0.6f}, .style = engine::ImageStyle::Solid, .active = false});
    // At a large text size the box takes more of the screen, wider and taller, for the two notes' longer
    // lines (each number is per unit of text scale above normal).
    constexpr float kWider = 280;
    constexpr float kHintGrowth = 50;
    constexpr float kSourceGrowth = 60;
    auto& box = engine::MakePanel(veil, "UpgradeBox",
                                  {.rect = {.anchor = Anchor::Center,
                                            .pos = {0, 20},
                                            .size = {780, 570},
                                            .textGrowBy = {kWider, kHintGrowth + kSourceGrowth}},
                                   .color = {0.23f, 0.13f, 0.06f, 0.97f}});
    engine::MakeLabel(box, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {740, 56}},
                       .key = "arcade.upgradeTitle",
                       .fontSize = 40,
                       .bold = true});
    {
        engine::Slider& gauge =
            engine::MakeSlider(box, "LevelSlider",
                               {.rect = {.anchor = Anchor::Top, .pos = {0, 136}, .size = {640, 44}},
                                .max = 10,
                                .fill = {0.35f, 0.75f, 0.3f, 1}});
        GameObject& g = gauge.gameObject();
        ShowOnly(gauge);
        engine::MakeWidget(g, "Background", {.anchor = Anchor::Stretch, .size = {0, 0}});  // 0
        engine::MakeWidget(g, "Fill Area", {.anchor = Anchor::Stretch, .size = {0, 0}});   // 1
        engine::MakeLabel(g, "Text",
                          {.rect = {.anchor = Anchor::Top, .pos = {0, -46}, .size = {640, 40}},
                           .fontSize = 28,
                           .bold = true});  // 2: the gauge's text
        a.screenRefs.levelSlider = a.gmRefs.levelSlider = &gauge;
    }
    constexpr int kHintSize = 22, kLevelUpSize = 34;
    engine::Label& hint = engine::MakeLabel(box, "FeedHint",
                                            {.rect = {.anchor = Anchor::Top,
                                                      .pos = {0, 196},
                                                      .size = {720, 60},
                                                      .textGrowBy = {kWider, kHintGrowth}},
                                             .key = "arcade.feedHint",
                                             .fontSize = kHintSize});
    auto& food = engine::MakeWidget(
        box, "FoodPanel",
        {.anchor = Anchor::Top, .pos = {0, 270}, .size = {720, 130}, .textMove = {0, kHintGrowth}});
    a.screenRefs.foodPanelObj = &food;
    const float step = 150;
    food.AddComponent<CentredRow>().step = step;  // the bowls on offer sit in the middle, however many
    const float left = -step * (static_cast<float>(a.data.foodCount) - 1) / 2;
    for (int i = 0; i < a.data.foodCount; ++i) {
        // A slot offered by the upgrade button; pressed, it empties and locks until the screen is closed.
        auto& slot = engine::MakeWidget(
            food, "Food" + std::to_string(i),
            {.anchor = Anchor::Center, .pos = {left + step * i, 0}, .size = {130, 130}}, false);
        auto& frame = slot.AddComponent<engine::Image>();
        frame.style = engine::ImageStyle::Panel;
        frame.color = {0.42f, 0.25f, 0.12f, 1};
        frame.raycastTarget = true;
        auto& button = slot.AddComponent<engine::Button>();
        auto& bowl = engine::MakeImage(slot, "Bowl", {.rect = {.size = {110, 110}}, .sprite = "feed_bowl"});
        button.AddListener([&screen = a.screen, &button, &bowl, &hint, sounds = a.gmRefs.sounds] {
            // Food that could not be saved stays in its bowl, and the hint line says why.
            const engine::Label* level = screen.refs().playerLevelText;
            const std::string levelBefore = level ? level->text : std::string();
            const bool saved = screen.FoodButton();
            const engine::Color hintColor = engine::palette::kText;
            hint.key = saved ? "arcade.feedHint" : "saves.foodNotSaved";
            hint.text = screen.runtime().text.Get(hint.key);
            hint.color = saved ? hintColor : engine::Color{1, 0.55f, 0.45f, 1};
            hint.fontSize = kHintSize;
            hint.bold = false;
            if (!saved) return;
            sounds->Play(FightCue::Feed);
            bowl.gameObject().SetActive(false);
            button.interactable = false;
            RefreshPlayer(screen, false);
            // A bowl that brings a new level says so, in gold, with its own fanfare.
            if (level && level->text != levelBefore) {
                hint.key = "arcade.levelUp";
                hint.text = screen.runtime().text.Get(hint.key) + " " + level->text;
                hint.color = {1, 0.84f, 0.3f, 1};
                hint.fontSize = kLevelUpSize;  // the moment of the visit: larger and bold, not a footnote
                hint.bold = true;
                sounds->Play(FightCue::LevelUp);
            }
        });
        a.screenRefs.foodButtons.push_back(&slot);
    }
    // Where more food comes from: every visit to this screen serves a fresh round of bowls.
    engine::MakeLabel(box, "FoodSource",
                      {.rect = {.anchor = Anchor::Top,
                                .pos = {0, 404},
                                .size = {720, 52},
                                .textGrowBy = {kWider, kSourceGrowth},
                                .textMove = {0, kHintGrowth}},
                       .key = "arcade.foodSource",
                       .fontSize = 22,
                       .color = {1, 0.86f, 0.45f, 1}});
    engine::MakeButton(box, "DoneButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -24}, .size = {260, 80}},
                        .key = "arcade.done",
                        .onClick = [&screen = a.screen, &veil, &hint] {
                            screen.Upgrade_BackButton();
                            veil.SetActive(false);
                            // The next visit starts with the plain hint, not the last visit's news.
                            hint.key = "arcade.feedHint";
                            hint.text = screen.runtime().text.Get(hint.key);
                            hint.color = engine::palette::kText;
                            hint.fontSize = kHintSize;
                            hint.bold = false;
                            RefreshPlayer(screen, true);
                        }});
    return veil;
}

// [SECTION] fight overlays ---------------------------------------------------------------------------------

// Units per unit of text scale above normal: a health bar's name line and its bar, and what stands below.
constexpr float kHudNameGrowth = 24;
constexpr float kHudBarGrowth = 12;

GameObject& BuildFightHud(Arcade& a, GameObject& canvas) {
    auto& hud = engine::MakeWidget(canvas, "FightHud", {.anchor = Anchor::Stretch, .size = {0, 0}}, false);
    for (bool blue : {true, false}) {
        HealthBar& hb = MakeHealthBar(hud, blue ? "BlueHpPanel" : "RedHpPanel", blue,
                                      {.anchor = blue ? Anchor::TopLeft : Anchor::TopRight,
                                       .pos = {blue ? 112.0f : -112.0f, 18},
                                       .size = {350, 76},  // apart from each other on a 4:3 screen too
                                       .textGrowBy = {0, kHudNameGrowth + kHudBarGrowth}});
        // The name's line and the bar's numbers grow with the player's text size, the name above the bar.
        if (hb.name)
            hb.name->gameObject().GetComponent<engine::RectTransform>()->textGrowBy = {0, kHudNameGrowth};
        hb.bar->gameObject().GetComponent<engine::RectTransform>()->textGrowBy = {0, kHudBarGrowth};
        engine::Slider& hp = *hb.bar;
        hp.gameObject().name = blue ? "BlueSideHPSlider" : "RedSideHPSlider";
        hp.SetRange(0, 10);
        hp.SetValue(10);
        (blue ? a.gmRefs.blueSideHPSlider : a.gmRefs.redSideHPSlider) = &hp;
        // The enemy is shown by its own name, the same in every language.
        if (hb.name && !blue) hb.name->anyLanguage = true;
        // The rooster keeps its bar's range and value; the bar adds its numbers, name and flash.
        GameObject* anchor = blue ? a.gmRefs.p1 : a.gmRefs.p2;
        hb.read = [&rt = a.rt, anchor, &hp, blue]() -> std::optional<HealthReading> {
            GameObject* rooster = anchor ? anchor->GetChild(0) : nullptr;
            auto* script = rooster ? rooster->GetComponent<ArcadeRoosterScript>() : nullptr;
            if (!script) return std::nullopt;
            std::optional<RoosterKind> kind = KindOfTag(rooster->tag);
            std::string name =
                blue && kind ? rt.text.Get(std::string("betting.kind.") + ArtNameOf(*kind)) : rooster->name;
            return HealthReading{.health = script->hp,
                                 .max = hp.maxValue,
                                 .criticalHits = script->criticalHitsTaken,
                                 .name = std::move(name)};
        };
    }
    return hud;
}

void BuildIntro(Arcade& a, GameObject& canvas) {
    auto& intro = engine::MakePanel(
        canvas, "IntroPanel",
        {.color = {0.05f, 0.02f, 0.01f, 0.8f}, .style = engine::ImageStyle::Solid, .active = false});
    a.gmRefs.introPanel = &intro;
    for (bool blue : {true, false}) {
        // Two cards and the VS between them fit the narrowest screen, 4:3.
        const float x = blue ? -280.0f : 280.0f;
        engine::MakePanel(intro, blue ? "BlueFrame" : "RedFrame",
                          {.rect = {.anchor = Anchor::Center, .pos = {x, -10}, .size = {340, 340}},
                           .color = blue ? palette::kBlue : palette::kRed});
        auto& portrait =
            engine::MakeImage(intro, blue ? "BlueSidePanel" : "RedSidePanel",
                              {.rect = {.anchor = Anchor::Center, .pos = {x, -10}, .size = {316, 316}},
                               .sprite = blue ? "portrait_peklat" : "portrait_black"});
        (blue ? a.gmRefs.BlueSidePanelAnimator : a.gmRefs.RedSidePanelAnimator) =
            &portrait.gameObject().AddComponent<engine::Animator>();
        engine::MakeImage(intro, blue ? "BlueIntroBadge" : "RedIntroBadge",
                          {.rect = {.anchor = Anchor::Center, .pos = {x, 215}, .size = {64, 64}},
                           .sprite = blue ? "badge_blue" : "badge_red"});
    }
    // The pulsing "VS" is the intro's sequence: it plays while it is active.
    auto& vs = engine::MakeLabel(intro, "IntroTimeline",
                                 {.rect = {.anchor = Anchor::Center, .pos = {0, -10}, .size = {220, 160}},
                                  .key = "arcade.vs",
                                  .fontSize = 120,
                                  .bold = true,
                                  .color = {1, 0.82f, 0.2f, 1}});
    vs.gameObject().AddComponent<engine::Animator>().SetController(
        a.rt.resources.LoadController("Animators/Pulse"));
    vs.gameObject().SetActive(false);
    a.gmRefs.introTimeline = &vs.gameObject();
}

void BuildCriticalPanels(Arcade& a, GameObject& canvas) {
    auto& main =
        engine::MakePanel(canvas, "MainCritPanel",
                          {.color = {0, 0, 0, 0.6f}, .style = engine::ImageStyle::Solid, .active = false});
    a.gmRefs.MainCritPanel = &main;
    auto slash = a.rt.resources.LoadController("Animators/CritPanel_Slash");
    auto panel = [&](const std::string& name, const std::string& sprite) -> GameObject& {
        return MakeCriticalBanner(main, name, sprite, slash);
    };
    // Default (black and white roosters): a plain gold banner with the striker's own picture on its side.
    // Each named kind: its own banner, in the panel's place of the kind table.
    a.gmRefs.critPanels.assign(static_cast<std::size_t>(ArcadePanelCount()), nullptr);
    for (const KindRow& row : KindTable()) {
        GameObject*& place = a.gmRefs.critPanels[static_cast<std::size_t>(row.arcadePanel)];
        if (!place)
            place = &panel(std::string("CritPanel_") + row.arcadePanelName,
                           row.arcadePanel == 0 ? std::string() : std::string("critpanel_") + row.art);
    }
    for (bool left : {true, false}) {
        auto& portrait = engine::MakeImage(
            main, left ? "LeftRoosterImg" : "RightRoosterImg",
            {.rect = {.anchor = Anchor::Center, .pos = {left ? -380.0f : 380.0f, 0}, .size = {340, 340}}});
        portrait.gameObject().SetActive(false);
        a.gmRefs.LeftandRightRoosterImg.push_back(&portrait.gameObject());
    }
    MakeCriticalCaption(main, "arcade.critical");
}

void BuildResultPanel(Arcade& a, GameObject& canvas) {
    // Placed at the losing side's edge when it shows, so the winner stays in sight. At a large text size it
    // grows downward (clear of the health bars) for the taller result and buttons; it keeps its width, the
    // winner beside it. Each number is per unit of text scale above normal. Opaque: the lanterns behind
    // would show through the big title.
    constexpr float kResultGrowth = 40;         // the result's line
    constexpr float kButtonGrowth = 84 * 0.7f;  // the two ways on, grown by their textGrow
    constexpr float kPanelGrowth = kResultGrowth + kButtonGrowth + 60;
    auto& panel = engine::MakePanel(canvas, "ResultPanel",
                                    {.rect = {.anchor = Anchor::Center,
                                              .pos = {0, 0},
                                              .size = {500, 470},
                                              .textGrowBy = {0, kPanelGrowth},
                                              .textMove = {0, kPanelGrowth / 2}},
                                     .color = {0.23f, 0.13f, 0.06f, 1},
                                     .active = false});
    a.watcherRefs.resultPanel = &panel;
    a.watcherRefs.resultText = &engine::MakeLabel(
        panel, "ResultText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 24}, .size = {460, 80}, .textGrowBy = {0, kResultGrowth}},
         .fontSize = 60,
         .bold = true});
    a.watcherRefs.line = MakeWinnerLine(panel, 112, 440);
    a.watcherRefs.line.root->GetComponent<engine::RectTransform>()->textMove = {0, kResultGrowth};
    engine::MakeButton(
        panel, "RestartButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {-122, -30}, .size = {232, 84}, .textGrow = {0, 0.7f}},
         .key = "arcade.restart",
         .onClick = [&s = a.screen] { s.RestartButton(); }})
        .focusFirst = true;
    engine::MakeButton(
        panel, "MainMenuButton",
        {.rect = {.anchor = Anchor::Bottom, .pos = {122, -30}, .size = {232, 84}, .textGrow = {0, 0.7f}},
         .key = "arcade.mainMenu",
         .fontSize = 28,
         .color = palette::kPanel,
         .onClick = [&s = a.screen] { s.MainMenuButton("SampleScene"); }});
    // Above the two ways on: the fight just seen, again, with nothing moved.
    a.tapeSetup.watchAgain =
        &engine::MakeButton(panel, "WatchAgainButton",
                            // Wider for its label on one line; above the two ways on as they grow.
                            {.rect = {.anchor = Anchor::Bottom,
                                      .pos = {0, -128},
                                      .size = {300, 88},
                                      .textGrowBy = {240, 0},
                                      .textMove = {0, -kButtonGrowth}},
                             .key = "fight.watchAgain",
                             .color = palette::kPanel,
                             .onClick = [&tape = a.tape] { tape.WatchAgainButton(); }})
             .gameObject();
}

// The fight's record: taken from the fight button on, with fresh roosters on both sides; a fight to watch
// again is put back on the same sides and played from it.
void WireTape(Arcade& a, GameObject& canvas) {
    // The scene's parts, not the builder's own state: these live as long as the scene.
    FightTape::Setup& setup = a.tapeSetup;
    setup.mode = kArcadeMode;
    setup.resultPanel = a.watcherRefs.resultPanel;
    setup.startButton = a.screenRefs.startButton;
    for (const char* stemName : stem::kAll) setup.saves.push_back(stem::FileOf(stemName));
    setup.counters = {pref::kProgress};
    auto ladder = std::make_shared<const std::vector<ArcadeEnemy>>(a.ladder);
    auto known = [ladder](const std::string& stemName, int rung) {
        return stem::IsKnown(stemName) && rung >= 0 && rung < static_cast<int>(ladder->size());
    };
    auto put = [&screen = a.screen, ladder](const std::string& stemName, int rung) {
        screen.PlayerRoosterSpawnerButton(PlayerRoosterTemplate(stemName));
        screen.EnemyRoosterSpawnerButton(EnemyRoosterTemplate((*ladder)[static_cast<std::size_t>(rung)]));
    };
    setup.describe = [picked = a.picked, p1 = a.watcherRefs.p1, p2 = a.watcherRefs.p2](FightRecord& fight) {
        fight.playerStem = picked->stem;
        fight.enemy = picked->rung;
        if (const GameObject* blue = p1 ? p1->GetChild(0) : nullptr) fight.blue = blue->tag;
        if (const GameObject* red = p2 ? p2->GetChild(0) : nullptr) fight.red = red->tag;
    };
    setup.restage = [picked = a.picked, put, known] {
        if (known(picked->stem, picked->rung)) put(picked->stem, picked->rung);
    };
    setup.place = [&screen = a.screen, &rt = a.rt, picked = a.picked, ladder, put,
                   known](const FightRecord& fight) {
        if (!known(fight.playerStem, fight.enemy) ||
            TagOf((*ladder)[static_cast<std::size_t>(fight.enemy)].kind) != fight.red) {
            rt.log.Error("Replay: the record names a rooster or a rung the arcade does not have");
            return;
        }
        put(fight.playerStem, fight.enemy);
        screen.PlayerLoadingStats(fight.playerStem);
        screen.EnemyLoadingStats((*ladder)[static_cast<std::size_t>(fight.enemy)].stats);
        picked->stem = fight.playerStem;
        picked->rung = fight.enemy;
    };
    // Under the top, between the health bars' row and the ring: clear of the roosters and the result.
    setup.replayMarks = &MakeReplayMarks(canvas, {.anchor = Anchor::Top,
                                                  .pos = {0, 104},
                                                  .size = {320, 80},
                                                  .textMove = {0, kHudNameGrowth + kHudBarGrowth}});
    a.tape.Wire(setup);
    if (std::optional<FightRecord> fight = TakeReplay(a.rt, kArcadeMode))
        a.tape.PlayBack(a.scene, std::move(*fight));
}
}  // namespace

void BuildArcadeScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    SceneData data = ReadSceneData(rt);
    const World world = BuildWorld(scene, data);

    auto& gmObject = scene.CreateObject("GameManager");
    auto& gm = gmObject.AddComponent<ArcadeGameManager>();
    gmObject.AddComponent<engine::AudioSource>();
    LoadArcadeManagerAssets(rt, gm);
    gm.fileNames = data.fileNames;

    auto& screenObject = scene.CreateObject("ArcadeModeButtonScript");
    Arcade a{.scene = scene,
             .rt = rt,
             .data = data,
             .gm = gm,
             .screen = screenObject.AddComponent<ArcadeModeButtonScript>(),
             .watcher = screenObject.AddComponent<FightOverWatcher>(),
             .tape = gmObject.AddComponent<FightTape>(),
             .ladder = LoadArcadeLadder(rt)};
    a.gmRefs.p1 = a.screenRefs.p1 = a.watcherRefs.p1 = world.p1;
    a.gmRefs.p2 = a.screenRefs.p2 = a.watcherRefs.p2 = world.p2;
    a.gmRefs.cameraShake = world.shake;
    a.gmRefs.sounds = a.watcherRefs.sounds = world.sounds;
    a.screenRefs.arGameManager = &gm;

    GameObject& canvas = engine::MakeCanvas(scene, "Canvas");
    // The back button and the back key go the same way, set once the screens below exist.
    auto back = std::make_shared<std::function<void()>>();
    engine::MakeButton(canvas, "BackButton",
                       {.rect = {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {80, 80}},
                        .color = palette::kPanel,
                        .icon = "icon_back",
                        .onClick = [back] {
                            if (*back) (*back)();
                        }});

    GameObject& select =
        engine::MakeWidget(canvas, "SelectPanel", {.anchor = Anchor::Stretch, .size = {0, 0}});
    a.screenRefs.infoText =
        &engine::MakeLabel(select, "InfoText",
                           {.rect = {.anchor = Anchor::Top, .pos = {0, 30}, .size = {760, 44}},
                            .fontSize = 28,
                            .bold = true,
                            .color = {1, 0.9f, 0.45f, 1}});
    // Panels narrower than 280 would leave the ladder's cells too small for "LVL 10" and a thumb.
    const RingSides sides{.holdWidth = RingHoldWidth(data.anchorX), .minWidth = 280, .maxWidth = 330};
    a.look = &select.AddComponent<PickedLook>();
    a.look->picked = a.picked;
    BuildPlayerPanel(a, select, sides);
    BuildEnemyPanel(a, select, sides);
    if (GameObject* player = select.FindChild("PlayerPanel"))
        HoldRingInView(*world.camera, *player, sides, data.groundY);
    GameObject& upgrade = BuildUpgradeScreen(a, canvas);
    GameObject& hud = BuildFightHud(a, canvas);
    {  // the two ways on from the selection: feed the rooster, or fight
        a.screenRefs.upgradeButton =
            &engine::MakeButton(select, "UpgradeButton",
                                {.rect = {.anchor = Anchor::Bottom, .pos = {-150, -14}, .size = {280, 80}},
                                 .key = "arcade.upgrade",
                                 .color = {0.35f, 0.6f, 0.25f, 1},
                                 .interactable = false,
                                 .onClick = [&s = a.screen, &upgrade] {
                                     s.UpgradeButton();
                                     upgrade.SetActive(true);
                                 }});
        a.screenRefs.startButton =
            &engine::MakeButton(select, "FightButton",
                                {.rect = {.anchor = Anchor::Bottom, .pos = {150, -14}, .size = {280, 80}},
                                 .key = "arcade.fight",
                                 .fontSize = 36,
                                 .interactable = false,
                                 .onClick = [&s = a.screen, &w = a.watcher, &t = a.tape, &select, &hud] {
                                     t.PressStart(
                                         [&] {
                                             // The fight owns the ring from here: no picking or feeding
                                             // until the arcade restarts.
                                             select.SetActive(false);
                                             hud.SetActive(true);
                                             s.FightButton();
                                             w.StartRoutine(w.WatchFight());
                                         },
                                         [&hud] { return hud.ActiveSelf(); });
                                 }});
        // The keys start on the fight once it can begin, on the first rooster to pick until then.
        auto& focus = screenObject.AddComponent<FocusOrder>();
        focus.Add(a.screenRefs.startButton);
        for (GameObject* button : a.gm.playerButtons) focus.Add(button->GetComponent<engine::Button>());
        if (GameObject* list = a.gmRefs.enemySelectContent)
            for (std::size_t i = 0; i < list->ChildCount(); ++i)
                focus.Add(list->GetChild(i)->GetComponent<engine::Button>());
    }
    BuildIntro(a, canvas);
    BuildCriticalPanels(a, canvas);
    BuildResultPanel(a, canvas);
    MakeSoundCaptions(canvas, {.edge = 8});

    // Back closes the upgrade screen as its button does; otherwise it leaves for the main menu.
    auto& backKey = screenObject.AddComponent<MenuBackKey>();
    // Leaving mid-fight asks first; asked, the key answers "stay". A window away from the player shows the
    // pause.
    ForfeitDialog& forfeit =
        MakeForfeitDialog(canvas, "fight.leaveArcade", [&s = a.screen] { s.MainMenuButton("SampleScene"); });
    MakePauseVeil(canvas);
    // A replay counts nothing: it is left without a question.
    auto inFight = [&hud, result = a.watcherRefs.resultPanel, &rt] {
        return hud.ActiveSelf() && result && !result->ActiveSelf() && !Replaying(rt);
    };
    *back = [&s = a.screen, &forfeit, inFight] {
        if (forfeit.IsOpen())
            forfeit.Stay();
        else if (inFight())
            forfeit.Ask();
        else
            s.MainMenuButton("SampleScene");
    };
    backKey.onNothingOpen = [back, &upgrade] {
        if (upgrade.ActiveSelf()) {
            if (auto* done = upgrade.FindChild("UpgradeBox/DoneButton"))
                done->GetComponent<engine::Button>()->Click();
            return;
        }
        (*back)();
    };

    gm.Wire(a.gmRefs);
    a.screen.Wire(a.screenRefs);
    a.watcher.Wire(a.watcherRefs);
    WireTape(a, canvas);
}

}  // namespace roost

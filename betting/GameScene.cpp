// The betting match, top to bottom as the player sees it: the ring and its two roosters, the top bar (back,
// gold, streaks, the gold advert), the pick panel, then the overlays that come and go during a match (charge
// dimmer, intro, critical panels, result).
//
// [SECTION] scene data        the numbers in assets/data/betting.json and the advert id
// [SECTION] world             camera, backgrounds, ground, side anchors, damage-number canvas
// [SECTION] top bar
// [SECTION] pick panel
// [SECTION] health bars       one a side, under the top bar, during the fight
// [SECTION] overlays          black panel, intro, critical panels, winner panel
#include "betting/GameScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "betting/BetMarks.h"
#include "betting/CameraScript.h"
#include "betting/ChickenScript.h"
#include "betting/GameManager.h"
#include "betting/GoldHintPlace.h"
#include "betting/IncrementScore.h"
#include "betting/LeaveMatch.h"
#include "betting/MatchResult.h"
#include "engine/DataFile.h"
#include "engine/Notice.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/Chicken.h"
#include "fight/Cockpit.h"
#include "fight/CriticalBanner.h"
#include "fight/FightSounds.h"
#include "fight/ForfeitDialog.h"
#include "fight/GoldTicker.h"
#include "fight/HealthBar.h"
#include "fight/PauseVeil.h"
#include "fight/Replay.h"
#include "fight/RingView.h"
#include "fight/RoosterTemplates.h"
#include "fight/SideHeader.h"
#include "fight/SoundCaptions.h"
#include "flow/MenuBackKey.h"
#include "saved/AdvertisingId.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;
namespace palette = engine::palette;

// [SECTION] scene data -------------------------------------------------------------------------------------

struct SceneData {
    int targetFPS = 60;
    int roundsBeforeAds = 3;
    RoosterKind defaultBlue = RoosterKind::Black;
    RoosterKind defaultRed = RoosterKind::White;
    float anchorX = 2.2f;   // each side stands this far from the ring's centre
    float groundY = -3.2f;  // the sand where the roosters' feet rest
    float raycastRange = 4.0f;
    std::string gameId;
};

SceneData ReadSceneData(engine::Runtime& rt) {
    SceneData d;
    if (auto j = engine::ReadDataObject(rt, "data/betting.json", "the match uses its built-in layout")) {
        auto kind = [&](const char* key, RoosterKind& out) {
            if (auto k = KindOfTag(engine::ValueOr(*j, key, std::string()))) out = *k;
        };
        d.targetFPS = engine::ValueOr(*j, "targetFPS", d.targetFPS);
        d.roundsBeforeAds = engine::ValueOr(*j, "roundsBeforeAds", d.roundsBeforeAds);
        d.anchorX = engine::ValueOr(*j, "anchorX", d.anchorX);
        d.groundY = engine::ValueOr(*j, "groundY", d.groundY);
        d.raycastRange = engine::ValueOr(*j, "raycastRange", d.raycastRange);
        kind("defaultBlue", d.defaultBlue);
        kind("defaultRed", d.defaultRed);
    }
    // The advertising identifier is configuration, not code: the same setting as the menu's adverts.
    d.gameId = AdGameId(rt);
    return d;
}

const std::string& Text(engine::Runtime& rt, const std::string& key) {
    return rt.text.Get(key);
}

std::string KindKey(RoosterKind k) {
    return std::string("betting.kind.") + ArtNameOf(k);
}

// The rooster templates the pick buttons copy, one per kind, each carrying its stats.
std::vector<engine::Prefab> MatchRoosters(engine::Runtime& rt, const SceneData& data) {
    std::vector<engine::Prefab> templates;
    auto cries = RoosterCries(rt);
    for (RoosterKind kind : kAllKinds) {
        Chicken stats = LoadChickenStats(rt, kind);
        float range = data.raycastRange;
        templates.push_back(RoosterTemplate(kind, [kind, stats, cries, range](GameObject& root) {
            auto& chicken =
                root.AddComponent<ChickenScript>(stats, RemainsTemplate(kind), DamageNumberTemplate());
            chicken.roosterSounds = cries;
            chicken.raycastRange = range;
        }));
    }
    return templates;
}

// [SECTION] world ------------------------------------------------------------------------------------------

// The two side anchors and the canvas of the damage numbers.
struct World {
    GameObject* p1;
    GameObject* p2;
    GameObject* numbers;
    GameObject* camera;
};

World BuildWorld(engine::Scene& scene, const SceneData& data) {
    engine::Runtime& rt = scene.runtime();
    GameObject& camera = BuildCockpit(scene, data.groundY, Backdrop::StoredQuality);
    camera.AddComponent<CameraScript>();
    // Side badges over each corner of the ring, so the sides read without their colour.
    for (auto [name, sprite, x] : {std::tuple{"BlueBadge", "badge_blue", -data.anchorX},
                                   std::tuple{"RedBadge", "badge_red", data.anchorX}}) {
        auto& badge = scene.CreateObject(name);
        badge.localPosition = {x, data.groundY + 3.3f, 0};
        auto& sr = badge.AddComponent<engine::SpriteRenderer>();
        sr.sprite = rt.resources.GetSprite(sprite);
        sr.size = {0.9f, 0.9f};
        sr.sortingOrder = 2;
    }
    GameObject& p1 = scene.CreateObject("p1");
    p1.localPosition = {-data.anchorX, data.groundY, 0};
    GameObject& p2 = scene.CreateObject("p2");
    p2.localPosition = {data.anchorX, data.groundY, 0};
    return {&p1, &p2, &engine::MakeWorldCanvas(scene, "DmgNumbersCanvas3", 10), &camera};
}

// A side's starting rooster, set up as the side buttons set up a copy. Built in place rather than copied: a
// scene under construction is not yet the one copies go to.
void PlaceDefault(GameObject& anchor, const engine::Prefab& rooster, bool redSide, GameManager& gm,
                  GameObject& numbers) {
    auto& copy = anchor.CreateChild(rooster.name);
    rooster.build(copy);
    GameManager::JoinSide(copy, redSide, gm, numbers);
}

// A side's pick, as its portrait button makes it: the bet marks follow, and the rooster takes the side.
void Pick(GameManager& gm, BetMarks& marks, const std::vector<engine::Prefab>& roosters, int player,
          std::size_t i) {
    marks.Picked(player, static_cast<int>(i));
    if (player == 1)
        gm.ChickenOneButton(roosters[i]);
    else
        gm.ChickenTwoButton(roosters[i]);
}

// The place in the kind table of the rooster on a side, if it is one of the five.
std::optional<std::size_t> KindIndexOn(const GameObject* anchor) {
    const GameObject* rooster = anchor ? anchor->GetChild(0) : nullptr;
    std::optional<RoosterKind> kind = rooster ? KindOfTag(rooster->tag) : std::nullopt;
    if (!kind) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kAllKinds); ++i)
        if (kAllKinds[i] == *kind) return i;
    return std::nullopt;
}

// [SECTION] top bar ----------------------------------------------------------------------------------------

// The advert's cooldown: under the advert button at the normal text size, in the room right of the streak
// box; larger words have no room there above the pick column, so they take the button's own caption place
// (the caption is hidden while the time runs), on as many lines as they need.
class CooldownPlace final : public engine::Behaviour {
public:
    static constexpr engine::RectDef kUnder{.anchor = Anchor::TopRight, .pos = {-12, 100}, .size = {232, 36}};
    // The button's caption: the button is 210 wide and grows by kAdsGrowBy a unit of text scale, its
    // caption keeps 72 on the left for the icon and 12 on the right.
    static constexpr float kAdsGrowBy = 160;
    static constexpr engine::RectDef kOnButton{
        .anchor = Anchor::TopRight, .pos = {-28, 16}, .size = {126, 80}, .textGrowBy = {kAdsGrowBy, 0}};

    void OnEnable() override { Place(); }
    void Update() override { Place(); }

private:
    void Place() {
        const bool grown = runtime().access.textSize != engine::TextSize::Normal;
        if (placed_ && grown == grown_) return;
        placed_ = true;
        grown_ = grown;
        if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
            rect->Set(grown ? kOnButton : kUnder);
        if (auto* label = gameObject().GetComponent<engine::Label>())
            label->align = grown ? engine::TextAlign::Center : engine::TextAlign::Right;
    }
    bool placed_ = false;
    bool grown_ = false;
};

void BuildTopBar(GameObject& canvas, GameManager& gm, GameManager::Refs& refs) {
    engine::Runtime& rt = canvas.runtime();
    engine::MakeButton(canvas, "BackButton",
                       {.rect = {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {80, 80}},
                        .color = palette::kPanel,
                        .icon = "icon_back",
                        .onClick = [&gm] {
                            if (auto* back = gm.gameObject().GetComponent<MenuBackKey>())
                                back->onNothingOpen();
                        }});
    {
        auto& box = engine::MakePanel(
            canvas, "GoldBox", {.rect = {.anchor = Anchor::TopLeft, .pos = {108, 16}, .size = {250, 80}}});
        engine::MakeImage(
            box, "Coin",
            {.rect = {.anchor = Anchor::Left, .pos = {12, 0}, .size = {56, 56}}, .sprite = "icon_coin"});
        refs.GoldText =
            &engine::MakeLabel(box, "GoldText",
                               {.rect = {.anchor = Anchor::Left, .pos = {80, 0}, .size = {160, 60}},
                                .text = "0",
                                .fontSize = 40,
                                .bold = true,
                                .color = {1, 0.86f, 0.35f, 1},
                                .align = engine::TextAlign::Left});
        AddGoldTicker(*refs.GoldText);
    }
    {
        auto& box = engine::MakePanel(
            canvas, "StreakBox",
            // Below the advert banner's strip at the top centre, so the streak is never hidden.
            // Its lines grow with the text size (each on two in Filipino).
            // It narrows as much as the pick columns widen, between them on a 4:3 screen.
            {.rect = {.anchor = Anchor::Top, .pos = {0, 92}, .size = {460, 84}, .textGrowBy = {-96, 184}}});
        refs.WinStreakText = &engine::MakeLabel(
            box, "WinStreakText",
            {.rect = {.anchor = Anchor::Top, .pos = {0, 6}, .size = {440, 36}, .textGrowBy = {-96, 88}},
             .fontSize = 26,
             .bold = true});
        refs.HighestWinStreakText = &engine::MakeLabel(
            box, "HighestWinStreakText",
            {.rect = {.anchor = Anchor::Bottom, .pos = {0, -6}, .size = {440, 34}, .textGrowBy = {-96, 100}},
             .fontSize = 22});
    }
    // Under the streak, between the pick columns and between the health bars at any width from 4:3 on.
    refs.notice = &engine::MakeNotice(
        canvas, {.anchor = Anchor::Top, .pos = {0, 184}, .size = {320, 84}, .textMove = {0, 184}});
    {
        // The caption "+500" is the button's first child: the cooldown hides it and leaves the advert icon.
        refs.adsButton =
            &engine::MakeButton(canvas, "AdsButton",
                                {.rect = {.anchor = Anchor::TopRight,
                                          .pos = {-16, 16},
                                          .size = {210, 80},
                                          .textGrowBy = {CooldownPlace::kAdsGrowBy, 0}},
                                 .text = Text(rt, "betting.adReward"),
                                 .key = "betting.adReward",
                                 .fontSize = 34,
                                 .icon = "icon_ad",
                                 .onClick = [&gm, &rt, notice = refs.notice] {
                                     // A replay keeps nothing: the advert would pay gold that goes with it.
                                     if (Replaying(rt))
                                         notice->Show("replay", rt.text.Get("fight.replayNoGold"));
                                     else
                                         gm.AdsButton();
                                 }});
        // As wide as the room right of the streak box on a 4:3 screen: the time shrinks to fit there.
        refs.cooldownText = &engine::MakeLabel(canvas, "CooldownText",
                                               {.rect = CooldownPlace::kUnder,
                                                .fontSize = 22,
                                                .bold = true,
                                                .align = engine::TextAlign::Right,
                                                .growsWithText = false});
        refs.cooldownText->gameObject().AddComponent<CooldownPlace>();
        refs.cooldownText->gameObject().SetActive(false);
        // Under the notice place, where the pick columns leave room at any width, on a panel of its own so
        // it reads over the ring's rail, and above the side shields. At a larger text size it is laid out
        // for its lines between the pick columns (GoldHintPlace, given the columns once they are built).
        auto& hintBox = engine::MakePanel(
            canvas, "ClickToGetGoldText",
            {.rect = {.anchor = Anchor::Top, .pos = {0, 270}, .size = {340, 50}}, .blocksInput = false});
        auto& hint = engine::MakeLabel(hintBox, "Text",
                                       {.rect = {.anchor = Anchor::Stretch, .size = {-16, -4}},
                                        .key = "betting.clickToGetGold",
                                        .fontSize = 20,
                                        .bold = true,
                                        .color = {1, 0.86f, 0.35f, 1}});
        refs.ClickToGetGoldText = &hintBox;
        hint.minFontSize = 18;
        refs.ClickToGetGoldText->SetActive(false);
    }
}

// [SECTION] pick panel -------------------------------------------------------------------------------------

// One side's column: a header in the side's colour with its badge, and a portrait button per kind. The
// column takes the room beside the ring (PlaceBesideRing); its header and portraits follow its width.
void BuildSideColumn(GameObject& panel, int player, GameManager& gm, BetMarks& marks,
                     const std::shared_ptr<std::vector<engine::Prefab>>& roosters, const RingSides& sides) {
    const bool blue = player == 1;
    const std::string prefix = blue ? "Blue" : "Red";
    auto& column = engine::MakePanel(panel, prefix + "Pick",
                                     {.rect = {.anchor = blue ? Anchor::Left : Anchor::Right,
                                               .pos = {blue ? 16.0f : -16.0f, 18},
                                               .size = {sides.maxWidth, 456},
                                               // Rising as the bet panel below grows.
                                               .textMove = {0, -48}}});
    PlaceBesideRing(column, blue, sides);
    FollowPanelWidth(MakeSideHeader(column, blue, blue ? "betting.blueSide" : "betting.redSide",
                                    {sides.maxWidth - 20, 64}),
                     20);
    // Two columns of portraits, the fifth centred on the last row; the column ends above the bet panel
    // on a 4:3 screen.
    constexpr float kGap = 10;
    for (std::size_t i = 0; i < 5; ++i) {
        RoosterKind kind = kAllKinds[i];
        const std::size_t row = i / 2;
        auto& button = engine::MakeButton(
            column, prefix + ControllerNameOf(kind),
            {.rect = {.anchor = Anchor::Top, .size = {128, 116}},
             .color = BetMarks::kRest,
             .onClick = [&gm, &marks, roosters, i, player] { Pick(gm, marks, *roosters, player, i); }});
        // Half the column less the gaps, the fifth in the middle quarter-to-three-quarters.
        auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        const float from = i == 4 ? 0.25f : (i % 2 == 0 ? 0.0f : 0.5f);
        rect->anchorMin = {from, 0};
        rect->anchorMax = {from + 0.5f, 0};
        rect->pivot = {i == 4 ? 0.5f : (i % 2 == 0 ? 0.0f : 1.0f), 0};
        rect->anchoredPosition = {i == 4 ? 0 : (i % 2 == 0 ? kGap : -kGap),
                                  86 + static_cast<float>(row) * 122};
        rect->sizeDelta = {-1.5f * kGap, 116};
        auto& portrait =
            engine::MakeImage(button.gameObject(), "Portrait",
                              {.rect = {.anchor = Anchor::StretchTop, .pos = {0, 4}, .size = {-8, 84}},
                               .sprite = std::string("portrait_") + ArtNameOf(kind)});
        portrait.gameObject().GetComponent<engine::RectTransform>()->maxSize.x = 84;
        engine::MakeLabel(button.gameObject(), "Name",
                          {.rect = {.anchor = Anchor::StretchBottom, .pos = {0, -2}, .size = {0, 30}},
                           .key = KindKey(kind),
                           .fontSize = 22,
                           .bold = true});
        BetMarks::Side& side = marks.sides[static_cast<std::size_t>(player - 1)];
        side.portraits[i] = button.gameObject().GetComponent<engine::Image>();
        // Across the top of the portrait, inside the button: the rooster the gold rides on.
        side.ribbons[i] = &MakeBetTag(
            button.gameObject(), "BetRibbon",
            {.anchor = Anchor::StretchTop, .pos = {0, 2}, .size = {-6, 28}, .textGrowBy = {0, 24}}, 20,
            "betting.betShort");
        side.color = blue ? palette::kBlue : palette::kRed;
    }
}

void BuildPickPanel(GameObject& canvas, GameManager& gm, GameManager::Refs& refs, BetMarks& marks,
                    const std::shared_ptr<std::vector<engine::Prefab>>& roosters, const RingSides& sides,
                    FightTape& tape) {
    auto& pick = engine::MakeWidget(canvas, "PickPanel", {.anchor = Anchor::Stretch, .size = {0, 0}});
    refs.pickPanel = &pick;
    marks.pickPanel = &pick;
    BuildSideColumn(pick, 1, gm, marks, roosters, sides);
    BuildSideColumn(pick, 2, gm, marks, roosters, sides);
    {
        // Beside the pick, not in it: the bet stays on screen through the fight.
        // It grows upward with the text size, no further than the roosters' feet, its caption and bet each
        // by a larger line.
        auto& bet = engine::MakePanel(
            canvas, "BetPanel",
            {.rect = {.anchor = Anchor::Bottom, .pos = {0, -8}, .size = {600, 100}, .textGrowBy = {0, 48}}});
        marks.betPanel = &bet;
        engine::MakeLabel(bet, "YourBetCaption",
                          {.rect = {.anchor = Anchor::TopLeft, .pos = {20, 8}, .size = {260, 30}},
                           .key = "betting.yourBet",
                           .fontSize = 22,
                           .bold = true});
        refs.yourBetText = &engine::MakeLabel(bet, "YourBetText",
                                              {.rect = {.anchor = Anchor::TopLeft,
                                                        .pos = {20, 38},
                                                        .size = {260, 48},
                                                        .textGrowBy = {0, 48},
                                                        .textMove = {0, 27}},
                                               .key = "betting.noBet",
                                               .fontSize = 40,
                                               .bold = true});
        auto& start = engine::MakeButton(
            bet, "StartButton",
            {.rect = {.anchor = Anchor::Right, .pos = {-16, 0}, .size = {280, 80}},
             .key = "betting.start",
             .fontSize = 36,
             .onClick = [&gm, &tape, &pick, &marks] {
                 // The fight has begun once the intro has taken the pick's place.
                 tape.PressStart([&gm] { gm.StartButton(); }, [&pick] { return !pick.ActiveSelf(); });
                 // Turned back with the keys in hand, the ring goes where the answer is, so the next Enter
                 // does something: to the first portrait when no side is picked, to the advert's +500 when
                 // the gold is short of the stake.
                 engine::UiSystem& ui = gm.runtime().ui;
                 if (!ui.FocusVisible()) return;
                 engine::Image* first = marks.sides[0].portraits[0];
                 engine::Button* ads = gm.refs().adsButton;
                 if (gm.bet.empty() && first)
                     ui.SetFocus(first->gameObject().GetComponent<engine::Button>());
                 else if (!gm.bet.empty() && gm.gold < GameManager::kStake && ads && ads->IsInteractable() &&
                          ads->gameObject().ActiveInHierarchy())
                     ui.SetFocus(ads);
             }});
        start.focusFirst = true;
        marks.startButton = &start.gameObject();
    }
}

// [SECTION] health bars ------------------------------------------------------------------------------------

// Under the top bar, one a side, shown once the pick panel has gone.
void BuildHealthBars(GameObject& canvas, const GameManager::Refs& refs, BetMarks& marks) {
    engine::Runtime& rt = canvas.runtime();
    for (int player : {1, 2}) {
        const bool blue = player == 1;
        HealthBar& hb = MakeHealthBar(canvas, blue ? "BlueHealth" : "RedHealth", blue,
                                      {.anchor = blue ? Anchor::TopLeft : Anchor::TopRight,
                                       .pos = {blue ? 16.0f : -16.0f, 200},
                                       .size = {300, 72},
                                       // Below the streak box as it grows, which it meets on a 4:3 screen;
                                       // taller, so the larger name stays clear of the bar.
                                       .textGrowBy = {0, 40},
                                       .textMove = {0, 144}});
        GameObject* anchor = blue ? refs.p1 : refs.p2;
        // Read every frame: the rooster's behaviour is looked up again only for another rooster, its kind
        // only for another tag, the kind's name only for another kind or another language.
        struct Seen {
            GameObject* rooster = nullptr;
            engine::Handle<ChickenScript> chicken;
            std::optional<std::string> tag;
            std::optional<RoosterKind> kindOfTag;
            std::optional<RoosterKind> kind;
            std::uint64_t revision = 0;
            const std::string* text = nullptr;
        };
        hb.read = [&rt, anchor, shown = Seen{}]() mutable -> std::optional<HealthReading> {
            GameObject* rooster = anchor ? anchor->GetChild(0) : nullptr;
            ChickenScript* chicken = rooster == shown.rooster ? shown.chicken.get() : nullptr;
            if (!chicken && rooster && (chicken = rooster->GetComponent<ChickenScript>())) {
                shown.rooster = rooster;
                shown.chicken = chicken->Self<ChickenScript>();
            }
            if (!chicken) return std::nullopt;
            if (shown.tag != rooster->tag) {
                shown.tag = rooster->tag;
                shown.kindOfTag = KindOfTag(rooster->tag);
            }
            std::optional<RoosterKind> kind = shown.kindOfTag;
            if (kind && (!shown.text || shown.kind != kind || shown.revision != rt.text.Revision())) {
                shown.kind = kind;
                shown.revision = rt.text.Revision();
                shown.text = &Text(rt, KindKey(*kind));
            }
            return HealthReading{.health = chicken->health,
                                 .max = chicken->Stats().health,
                                 .criticalHits = chicken->criticalHitsTaken,
                                 .name = kind ? *shown.text : rooster->tag};
        };
        // Once the fight is decided the loser's bar gives way to the result panel, which comes up on its
        // side.
        hb.ShowWhile([pick = refs.pickPanel, &marks, blue] {
            if (pick && pick->ActiveSelf()) return false;
            const bool result = marks.resultPanel && marks.resultPanel->ActiveSelf();
            return !(result && marks.gm && marks.gm->winner == (blue ? "P2" : "P1"));
        });
        // Just under the bar, on the side of its badge.
        if (hb.panel)
            marks.sides[static_cast<std::size_t>(player - 1)].healthTag =
                &MakeBetTag(*hb.panel, "BetMark",
                            // Wider and taller for larger words, growing away from the bar.
                            {.anchor = blue ? Anchor::BottomLeft : Anchor::BottomRight,
                             .pos = {blue ? 8.0f : -8.0f, 40},
                             .size = {170, 34},
                             .textGrowBy = {28, 26}},
                            22);
    }
}

// [SECTION] overlays ---------------------------------------------------------------------------------------

void BuildIntro(GameObject& canvas, GameManager::Refs& refs, BetMarks& marks) {
    auto& intro = engine::MakePanel(
        canvas, "IntroPanel",
        {.color = {0.05f, 0.02f, 0.01f, 0.8f}, .style = engine::ImageStyle::Solid, .active = false});
    refs.introPanel = &intro;
    for (int player : {1, 2}) {
        const bool blue = player == 1;
        // Two cards and the VS between them fit the narrowest screen, 4:3.
        const float x = blue ? -280.0f : 280.0f;
        engine::MakePanel(intro, blue ? "BlueFrame" : "RedFrame",
                          {.rect = {.anchor = Anchor::Center, .pos = {x, -20}, .size = {340, 340}},
                           .color = blue ? palette::kBlue : palette::kRed});
        auto& portrait =
            engine::MakeImage(intro, blue ? "IntroPanelBlue" : "IntroPanelRed",
                              {.rect = {.anchor = Anchor::Center, .pos = {x, -20}, .size = {316, 316}},
                               .sprite = blue ? "portrait_black" : "portrait_white"});
        portrait.gameObject().AddComponent<engine::Animator>();
        (blue ? refs.introPanelBlue : refs.introPanelRed) = &portrait.gameObject();
        marks.sides[static_cast<std::size_t>(player - 1)].introTag =
            &MakeBetTag(intro, blue ? "BlueIntroBet" : "RedIntroBet",
                        {.anchor = Anchor::Center, .pos = {x, -212}, .size = {220, 44}}, 28);
        engine::MakeImage(
            intro, blue ? "BlueIntroBadge" : "RedIntroBadge",
            {.rect = {.anchor = Anchor::Center, .pos = {x - 80, 210}, .size = {64, 64}, .textMove = {-32, 0}},
             .sprite = blue ? "badge_blue" : "badge_red"});
        engine::MakeLabel(
            intro, blue ? "BlueIntroName" : "RedIntroName",
            // The larger name takes more room on its right, the badge steps left: they stay side by side.
            {.rect = {.anchor = Anchor::Center, .pos = {x + 20, 210}, .size = {200, 60}, .textMove = {56, 0}},
             .key = blue ? "betting.blue" : "betting.red",
             .fontSize = 44,
             .bold = true,
             .color = blue ? engine::Color{0.55f, 0.72f, 1, 1} : engine::Color{1, 0.55f, 0.5f, 1}});
    }
    engine::MakeLabel(intro, "VersusText",
                      {.rect = {.anchor = Anchor::Center, .pos = {0, -20}, .size = {220, 160}},
                       .key = "betting.vs",
                       .fontSize = 120,
                       .bold = true,
                       .color = {1, 0.82f, 0.2f, 1}});
}

void BuildCriticalPanels(GameObject& canvas, GameManager::Refs& refs) {
    engine::Runtime& rt = canvas.runtime();
    auto& darker = engine::MakePanel(
        canvas, "DarkerBG", {.color = {0, 0, 0, 0.6f}, .style = engine::ImageStyle::Solid, .active = false});
    refs.DarkerBG = &darker;
    auto& holder =
        engine::MakeWidget(canvas, "CritPanelObj", {.anchor = Anchor::Stretch, .size = {0, 0}}, false);
    refs.CritPanelObj = &holder;
    auto slash = rt.resources.LoadController("Animators/CritPanel_Slash");
    for (std::size_t i = 0; i < 5; ++i) {
        RoosterKind kind = kAllKinds[i];
        refs.critPanels[i] = &MakeCriticalBanner(holder, std::string("CritPanel_") + ControllerNameOf(kind),
                                                 std::string("critpanel_") + ArtNameOf(kind), slash);
    }
    MakeCriticalCaption(holder, "betting.critical");
}

// The result: "YOU WIN" / "YOU LOSE", which side won, what the bet did to the gold, the counting gold and the
// way on. It comes up at the losing side's edge (MatchResult), clear of the winner.
void BuildWinnerPanel(GameObject& canvas, GameManager& gm, GameManager::Refs& refs, FightTape& tape,
                      FightTape::Setup& tapeSetup) {
    // Low enough to leave the streak box above it readable where the screen is too narrow to hold both side
    // by side (4:3), and high enough to stay whole on screen.
    // At a larger text size it grows, taller more than wider so the winner stays clear of it, and what it
    // holds moves down by the lines above it, the lines overlapping where their ink does not.
    auto& panel = engine::MakePanel(canvas, "WinnerPanel",
                                    {.rect = {.anchor = Anchor::Center,
                                              .pos = {0, 60},
                                              .size = {480, 480},
                                              .textGrowBy = {60, 100},
                                              .textMove = {0, 16}},
                                     .active = false});
    refs.winnerPanel = &panel;
    refs.loseText = &engine::MakeLabel(
        panel, "LoseText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 16}, .size = {460, 76}, .textMove = {0, -20}},
         .fontSize = 60,
         .bold = true});
    auto& result = panel.AddComponent<MatchResult>();
    result.gm = &gm;
    result.line = MakeWinnerLine(panel, 96, 440);
    for (auto [line, move] :
         {std::pair{result.line.root, 36.0f}, std::pair{&result.line.rooster->gameObject(), 28.0f}})
        if (auto* rect = line ? line->GetComponent<engine::RectTransform>() : nullptr)
            rect->textMove.y = move;
    result.goldChange = &engine::MakeLabel(
        panel, "GoldChange",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 182}, .size = {440, 64}, .textMove = {0, 67}},
         .fontSize = 52,
         .bold = true});
    {
        auto& gold = engine::MakeWidget(
            panel, "ResultGold",
            {.anchor = Anchor::Top, .pos = {0, 282}, .size = {400, 84}, .textMove = {0, 92}}, false);
        refs.resultGold = &gold;
        engine::MakeLabel(
            gold, "Caption",
            {.rect = {.anchor = Anchor::Top, .pos = {0, -26}, .size = {300, 30}, .textMove = {0, -15}},
             .key = "betting.gold",
             .fontSize = 22,
             .bold = true});
        engine::MakeImage(
            gold, "Coin",
            {.rect = {.anchor = Anchor::Left, .pos = {40, 4}, .size = {60, 60}}, .sprite = "icon_coin"});
        auto& count = engine::MakeLabel(gold, "GoldCount",
                                        {.rect = {.anchor = Anchor::Left, .pos = {116, 4}, .size = {260, 66}},
                                         .text = "0",
                                         .fontSize = 52,
                                         .bold = true,
                                         .color = {1, 0.86f, 0.35f, 1},
                                         .align = engine::TextAlign::Left});
        auto& counter = count.gameObject().AddComponent<IncrementScore>(&gm);
        counter.scoreText = &count;
    }
    engine::MakeButton(panel, "RestartButton",
                       {.rect = {.anchor = Anchor::Bottom,
                                 .pos = {-115, -20},
                                 .size = {220, 88},
                                 .textGrowBy = {40, 48},
                                 .textMove = {-20, 20}},
                        .key = "betting.restart",
                        .fontSize = 30,
                        .onClick = [&gm] { gm.RestartButton(); }})
        .focusFirst = true;
    // Beside the way on: the fight just seen, again, with nothing moved.
    tapeSetup.watchAgain = &engine::MakeButton(panel, "WatchAgainButton",
                                               {.rect = {.anchor = Anchor::Bottom,
                                                         .pos = {115, -20},
                                                         .size = {220, 88},
                                                         .textGrowBy = {40, 48},
                                                         .textMove = {20, 20}},
                                                .key = "fight.watchAgain",
                                                .fontSize = 30,
                                                .color = palette::kPanel,
                                                .onClick = [&tape] { tape.WatchAgainButton(); }})
                                .gameObject();
}

void BuildSounds(engine::Scene& scene, GameManager::Refs& refs) {
    engine::Runtime& rt = scene.runtime();
    auto source = [&](const char* name, const char* clip) -> engine::AudioSource& {
        auto& o = scene.CreateObject(name);
        auto& s = o.AddComponent<engine::AudioSource>();
        s.clip = rt.resources.GetClip(clip);
        return s;
    };
    refs.CheerSound = &source("CheerSound", "cheer");
    refs.AwwSound = &source("AwwSound", "groan");
    refs.sounds = &MakeFightSounds(scene);
    auto& music = source("Music", "match_tune");
    music.loop = true;
    // A newcomer is sent on to the tutorial at once, which starts the same tune itself: not twice.
    music.playOnAwake = rt.prefs.GetInt(pref::kFirstCounter) != 0;
}
// The fight's record: taken from the start button on, with fresh roosters of the picked kinds; a fight to
// watch again is put back on the same sides and played from it.
void WireTape(engine::Scene& scene, FightTape& tape, FightTape::Setup& setup, GameManager& gm,
              BetMarks& marks, const std::shared_ptr<std::vector<engine::Prefab>>& roosters,
              const GameManager::Refs& refs) {
    setup.resultPanel = refs.winnerPanel;
    if (marks.startButton) setup.startButton = marks.startButton->GetComponent<engine::Button>();
    // The side bet on is picked last, so the bet stays as it was.
    auto pickBoth = [&gm, &marks, roosters](std::size_t blue, std::size_t red, bool betOnRed) {
        if (betOnRed) {
            Pick(gm, marks, *roosters, 1, blue);
            Pick(gm, marks, *roosters, 2, red);
        } else {
            Pick(gm, marks, *roosters, 2, red);
            Pick(gm, marks, *roosters, 1, blue);
        }
    };
    setup.describe = [p1 = refs.p1, p2 = refs.p2, &gm](FightRecord& fight) {
        fight.bet = gm.bet;
        if (const GameObject* blue = p1 ? p1->GetChild(0) : nullptr) fight.blue = blue->tag;
        if (const GameObject* red = p2 ? p2->GetChild(0) : nullptr) fight.red = red->tag;
    };
    setup.restage = [p1 = refs.p1, p2 = refs.p2, &gm, pickBoth] {
        std::optional<std::size_t> blue = KindIndexOn(p1), red = KindIndexOn(p2);
        if (blue && red) pickBoth(*blue, *red, gm.bet == "P2");
    };
    setup.place = [pickBoth, &rt = scene.runtime()](const FightRecord& fight) {
        auto indexOf = [](const std::string& tag) -> std::optional<std::size_t> {
            std::optional<RoosterKind> kind = KindOfTag(tag);
            for (std::size_t i = 0; kind && i < std::size(kAllKinds); ++i)
                if (kAllKinds[i] == *kind) return i;
            return std::nullopt;
        };
        std::optional<std::size_t> blue = indexOf(fight.blue), red = indexOf(fight.red);
        if (!blue || !red) {
            rt.log.Error("Replay: the record names a rooster the match does not have");
            return;
        }
        pickBoth(*blue, *red, fight.bet == "P2");
    };
    // In the notice's place under the streak, between the health bars: clear of the ring at every width.
    if (engine::GameObject* canvas = scene.Find("Canvas", false))
        setup.replayMarks = &MakeReplayMarks(
            *canvas, {.anchor = Anchor::Top, .pos = {0, 184}, .size = {300, 80}, .textMove = {0, 184}});
    tape.Wire(setup);
    if (std::optional<FightRecord> fight = TakeReplay(scene.runtime(), kMatchMode))
        tape.PlayBack(scene, std::move(*fight));
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    SceneData data = ReadSceneData(rt);
    auto roosters = std::make_shared<std::vector<engine::Prefab>>(MatchRoosters(rt, data));

    const World world = BuildWorld(scene, data);
    scene.usesSpaceKey = true;  // the camera toy

    auto& gmObject = scene.CreateObject("GameManager");
    auto& gm = gmObject.AddComponent<GameManager>(data.targetFPS);
    gm.roundsBeforeAds = data.roundsBeforeAds;
    gm.gameId = data.gameId;
    GameManager::Refs refs;  // filled panel by panel, handed over once the scene is built
    refs.p1 = world.p1;
    refs.p2 = world.p2;
    refs.dmgNumbers = world.numbers;
    auto& backKey = gmObject.AddComponent<MenuBackKey>();
    auto& tape = gmObject.AddComponent<FightTape>();
    FightTape::Setup tapeSetup{
        .mode = kMatchMode,
        .saves = {file::kSaveData},
        .counters = {pref::kFirstCounter, pref::kWinStreak, pref::kHighScore, pref::kRoundAds}};

    PlaceDefault(*refs.p1, (*roosters)[static_cast<int>(data.defaultBlue)], false, gm, *world.numbers);
    PlaceDefault(*refs.p2, (*roosters)[static_cast<int>(data.defaultRed)], true, gm, *world.numbers);

    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    BuildTopBar(canvas, gm, refs);
    // Portraits stay wide enough for a thumb and their names: 220 is the narrowest column, 258 at the
    // largest text size (the ring draws back to fit between, the streak box narrows to fit above).
    const RingSides sides{.holdWidth = RingHoldWidth(data.anchorX), .minWidth = 220, .minWidthGrowBy = 76};
    auto& marks = gmObject.AddComponent<BetMarks>();
    marks.gm = &gm;
    BuildPickPanel(canvas, gm, refs, marks, roosters, sides, tape);
    // The last portrait of each column leads inward to START, which sits below and between them.
    if (GameObject* start = canvas.FindChild("BetPanel/StartButton"))
        if (auto* startButton = start->GetComponent<engine::Button>())
            for (const char* path : {"PickPanel/BluePick/BlueYare", "PickPanel/RedPick/RedYare"})
                if (GameObject* last = canvas.FindChild(path))
                    if (auto* button = last->GetComponent<engine::Button>()) {
                        (path[10] == 'B' ? button->navRight : button->navLeft) = startButton;
                        button->navDown = startButton;
                    }
    marks.Picked(1, static_cast<int>(data.defaultBlue));
    marks.Picked(2, static_cast<int>(data.defaultRed));
    if (GameObject* blue = canvas.FindChild("PickPanel/BluePick"))
        HoldRingInView(*world.camera, *blue, sides, data.groundY);
    BuildHealthBars(canvas, refs, marks);
    // The hint toward the gold advert belongs to the pick: it goes with it when the fight starts.
    if (refs.ClickToGetGoldText && refs.pickPanel) {
        refs.ClickToGetGoldText->SetParent(refs.pickPanel, false);
        auto& place = refs.ClickToGetGoldText->AddComponent<GoldHintPlace>();
        place.leftColumn = refs.pickPanel->FindChild("BluePick");
        place.rightColumn = refs.pickPanel->FindChild("RedPick");
        place.notice = refs.notice;
    }
    {
        // Dims the ring while a rooster charges its strike.
        auto& black = engine::MakePanel(canvas, "BlackPanel",
                                        {.color = {0, 0, 0, 0.45f},
                                         .style = engine::ImageStyle::Solid,
                                         .blocksInput = false,
                                         .active = false});
        refs.blackPanel = &black;
    }
    BuildIntro(canvas, refs, marks);
    BuildCriticalPanels(canvas, refs);
    BuildWinnerPanel(canvas, gm, refs, tape, tapeSetup);
    tapeSetup.notice = refs.notice;
    marks.resultPanel = refs.winnerPanel;
    marks.streakBox = canvas.FindChild("StreakBox");
    // A notice (a skipped advert, say) can come while the result is up: it is drawn over the result panel,
    // which covers the notice's place on a narrow screen.
    refs.notice->gameObject().SetParent(&canvas, false);
    BuildSounds(scene, refs);
    // The captions of the sounds, in the bottom corner that the bet and the result panels leave free.
    MakeSoundCaptions(canvas, {.centreGap = 164});
    // Over everything: leaving mid-fight asks first, and a window away from the player shows the pause.
    // The back key and the back button alike; asked, they answer "stay".
    ForfeitDialog& forfeit = MakeForfeitDialog(canvas, "fight.leaveStake", [&rt] { LeaveMatchToMenu(rt); });
    backKey.onNothingOpen = [&rt, &forfeit, pick = refs.pickPanel, result = refs.winnerPanel] {
        // A replay stakes nothing: it is left without a question.
        const bool inFight = pick && result && !pick->ActiveSelf() && !result->ActiveSelf() && !Replaying(rt);
        if (forfeit.IsOpen())
            forfeit.Stay();
        else if (inFight)
            forfeit.Ask();
        else
            LeaveMatchToMenu(rt);
    };
    MakePauseVeil(canvas);
    gm.Wire(refs);
    WireTape(scene, tape, tapeSetup, gm, marks, roosters, refs);
}

}  // namespace roost

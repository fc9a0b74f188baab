#include "tutorial/TutorialScene.h"

// The tutorial's screen, top to bottom as the player sees it:
//   [world]     camera, the village ring, the ground, the two side anchors with their default roosters,
//               the canvas of damage numbers
//   [behaviours] "TutorialGameManager" (the practice fight), "Tutorial" (the walkthrough and the way back)
//   [canvas]    the side label, the back button, the pick panel, the start button, the loading panel,
//               Mang Tonyo's speech panel with the 24 dialogue frames and the next button, the cage panel;
//               at the larger text sizes `TutorialBigText` lays them out anew

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/DataFile.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UiBuild.h"
#include "fight/BetTag.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"
#include "fight/ForfeitDialog.h"
#include "fight/HealthBar.h"
#include "fight/PauseVeil.h"
#include "fight/RingView.h"
#include "fight/RoosterTemplates.h"
#include "fight/SoundCaptions.h"
#include "flow/LoadingTransitionScript.h"
#include "flow/MenuBackKey.h"
#include "tutorial/TutorialBigText.h"
#include "tutorial/TutorialChickenScript.h"
#include "tutorial/TutorialGameManager.h"
#include "tutorial/TutorialHawlaScript.h"
#include "tutorial/TutorialPointer.h"
#include "tutorial/TutorialScript.h"

namespace roost {

namespace {

using engine::Anchor;
namespace palette = engine::palette;

// The numbers of the scene, from assets/data/tutorial.json.
struct SceneData {
    engine::Vec2 blueAnchor{-2.4f, -2.8f};
    engine::Vec2 redAnchor{2.4f, -2.8f};
    float groundTop = -2.8f;
    float raycastRange = 4.5f;
    RoosterKind blueDefault = RoosterKind::Black;
    RoosterKind redDefault = RoosterKind::White;
    std::vector<RoosterKind> pickKinds{RoosterKind::Black, RoosterKind::White};
    std::string music = "match_tune";
};

engine::Vec2 ReadVec2(const engine::Json& doc, const char* key, engine::Vec2 fallback) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

RoosterKind ReadKind(const engine::Json& doc, const char* key, RoosterKind fallback) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return fallback;
    return KindOfTag(it->get<std::string>()).value_or(fallback);
}

SceneData ReadSceneData(engine::Runtime& rt) {
    SceneData data;
    engine::DataObject read =
        engine::ReadDataObject(rt, "data/tutorial.json", "the tutorial uses its built-in layout");
    if (!read) return data;
    const engine::Json& doc = *read;
    data.blueAnchor = ReadVec2(doc, "blueAnchor", data.blueAnchor);
    data.redAnchor = ReadVec2(doc, "redAnchor", data.redAnchor);
    data.groundTop = engine::ValueOr(doc, "groundTop", data.groundTop);
    data.raycastRange = engine::ValueOr(doc, "raycastRange", data.raycastRange);
    data.blueDefault = ReadKind(doc, "blueDefault", data.blueDefault);
    data.redDefault = ReadKind(doc, "redDefault", data.redDefault);
    if (auto it = doc.find("pickKinds"); it != doc.end() && it->is_array()) {
        std::vector<RoosterKind> kinds;
        for (const auto& tag : *it)
            if (tag.is_string())
                if (auto kind = KindOfTag(tag.get<std::string>())) kinds.push_back(*kind);
        if (!kinds.empty()) data.pickKinds = kinds;
    }
    data.music = engine::ValueOr(doc, "music", data.music);
    return data;
}

// A rooster of the practice fight: the betting match's rooster with the tutorial's behaviour.
engine::Prefab TutorialRooster(engine::Runtime& rt, RoosterKind kind, float raycastRange,
                               std::shared_ptr<const TutorialChickenScript::Links> links) {
    TutorialChickenScript::Setup setup{.links = std::move(links),
                                       .chickenStats = LoadChickenStats(rt, kind),
                                       .deathChicken = RemainsTemplate(kind),
                                       .dmgNumberPrefab = DamageNumberTemplate(),
                                       .raycastRange = raycastRange,
                                       .roosterSounds = RoosterCries(rt)};
    return RoosterTemplate(
        kind, [setup](engine::GameObject& root) { root.AddComponent<TutorialChickenScript>(setup); });
}

// Built in place rather than copied: a scene under construction is not yet the one copies go to.
void PlaceDefaultRooster(engine::GameObject& anchor, const engine::Prefab& rooster, bool redSide) {
    engine::GameObject& copy = anchor.CreateChild(rooster.name);
    rooster.build(copy);
    TutorialGameManager::JoinSide(copy, redSide);
}

// --- layout, canvas units at 720 high; everything hangs off the centre so 16:9 to 21:9 fit
// ------------------
constexpr float kUnit = 72;          // canvas units per world unit (the view is 10 world units high)
constexpr float kViewRaise = 0.45f;  // world units the camera stands above the ring's middle
// Below the advert banner's strip at the top centre, so no line of the dialogue is hidden.
// 920 wide, so it stands whole on a 4:3 screen.
constexpr engine::RectDef kSpeechRect{
    .anchor = Anchor::Top, .pos = {0, 104}, .size = {TutorialBigText::kSpeechWidth, 220}};
// How much taller the speech grows per unit of text scale: a line or two of larger words; what stands
// below it moves down as much.
constexpr float kSpeechGrowth = 90;
constexpr float kTextCentreX = TutorialBigText::kTextCentreX;  // the text column, left of Mang Tonyo
constexpr float kTextWidth = TutorialBigText::kTextWidth;
constexpr engine::Color kNameColor{1, 0.8f, 0.3f, 1};
constexpr engine::Color kCagePanelColor{0.23f, 0.13f, 0.06f, 1};
// The side's name is written in pure blue or red; a light card keeps both readable.
constexpr engine::Color kSideCardColor{0.98f, 0.94f, 0.84f, 0.95f};
constexpr engine::Color kDarkText{0.165f, 0.086f, 0.031f, 1};

// World objects: camera, background, ground, side anchors and the damage-number canvas.
struct World {
    engine::GameObject* p1;
    engine::GameObject* p2;
    std::shared_ptr<TutorialChickenScript::Links> links;  // filled once the scene is built
};

World BuildWorld(engine::Scene& scene, const SceneData& data) {
    engine::Runtime& rt = scene.runtime();
    {
        auto& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        // A little above the ring's middle: the roosters' crests stay clear of the health bars under Mang
        // Tonyo's panel. Only the view moves; the backdrop grows to cover it.
        camera.localPosition = {0, kViewRaise, -10};
        camera.AddComponent<engine::Camera>().backgroundColor = {0.47f, 0.75f, 0.93f, 1};
    }
    {
        auto& bg = scene.CreateObject("Background");
        auto& sprite = bg.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = rt.resources.GetSprite("tutorial_bg");
        sprite.size = {10 * 1680.0f / 720, 10};  // fills a 21:9 screen
        sprite.pivot = {0.5f, 0.5f};
        sprite.sortingOrder = -100;
        sprite.coverView = true;  // and wider ones, under the banner's strip too
    }
    {
        auto& ground = scene.CreateObject("Ground");
        ground.localPosition = {0, data.groundTop - 0.5f, 0};
        ground.AddComponent<engine::BoxCollider2D>().size = {40, 1};
    }
    World world{};
    world.links = std::make_shared<TutorialChickenScript::Links>();
    {
        world.p1 = &scene.CreateObject("p1");
        world.p1->localPosition = {data.blueAnchor.x, data.blueAnchor.y, 0};
        PlaceDefaultRooster(*world.p1, TutorialRooster(rt, data.blueDefault, data.raycastRange, world.links),
                            false);
        world.p2 = &scene.CreateObject("p2");
        world.p2->localPosition = {data.redAnchor.x, data.redAnchor.y, 0};
        PlaceDefaultRooster(*world.p2, TutorialRooster(rt, data.redDefault, data.raycastRange, world.links),
                            true);
    }
    world.links->numbers = &engine::MakeWorldCanvas(scene, "DmgNumbersCanvas3", 10);
    return world;
}

// Sounds of the screen itself: the music, the button clicks and the fight's cues. The scene's settings put
// every source of the scene, the roosters' too, under the volume setting.
struct Sounds {
    engine::AudioSource* music;
    engine::AudioSource* ui;
    FightSounds* fight;
};

Sounds BuildSounds(engine::Scene& scene, const SceneData& data) {
    engine::Runtime& rt = scene.runtime();
    Sounds sounds{};
    sounds.fight = &MakeFightSounds(scene);
    auto& holder = scene.CreateObject("Sounds");
    {
        auto& musicObj = holder.CreateChild("Music");
        auto& music = musicObj.AddComponent<engine::AudioSource>();
        music.clip = rt.resources.GetClip(data.music);
        music.loop = true;
        music.playOnAwake = true;
        sounds.music = &music;
    }
    {
        auto& uiObj = holder.CreateChild("UiSounds");
        sounds.ui = &uiObj.AddComponent<engine::AudioSource>();
    }
    return sounds;
}

// Lets a widget span the fraction `from`..`to` of its parent's width, `less` canvas units narrower (centred
// in it); its height and vertical place stay. Returns its rectangle for further bounds.
engine::RectTransform& FollowWidth(engine::GameObject& o, float from, float to, float less) {
    auto& rect = *o.GetComponent<engine::RectTransform>();
    const bool left = rect.pivot.x == 0 && to - from >= 1;  // a left-aligned line keeps its left inset
    rect.anchorMin.x = from;
    rect.anchorMax.x = to;
    if (!left) {
        rect.pivot.x = 0.5f;
        rect.anchoredPosition.x = 0;
    }
    rect.sizeDelta.x = -less;
    return rect;
}

// The pick panel: a portrait button per kind and side that puts that rooster on the side.
engine::GameObject& BuildPickPanel(engine::GameObject& canvas, const SceneData& data, TutorialGameManager& gm,
                                   const std::shared_ptr<const TutorialChickenScript::Links>& links) {
    engine::Runtime& rt = canvas.runtime();
    auto& panel = engine::MakePanel(canvas, "PickPanel",
                                    {.rect = {.anchor = Anchor::Left, .pos = {12, 164}, .size = {256, 384}}});
    // As wide as the room beside the blue rooster, between what two thumb-sized portraits need and 256.
    const RingSides sides{.holdWidth = 2 * (std::fabs(data.blueAnchor.x) + kRoosterSize / 2),
                          .margin = 12,
                          .clearance = 0,
                          .minWidth = 184,
                          .maxWidth = 256};
    PlaceBesideRing(panel, true, sides);
    // Each side's own card beside its rooster, for when larger words leave the panel no room for both.
    for (bool red : {false, true}) {
        auto& card = engine::MakePanel(panel, red ? "RedCard" : "BlueCard", {.active = false});
        PlaceBesideRing(card, !red, sides);
    }
    engine::MakeLabel(panel, "Title",
                      {.rect = {.anchor = Anchor::StretchTop, .pos = {0, 8}, .size = {-20, 38}},
                       .text = "Roosters",
                       .key = "tutorial.pickTitle",
                       .bold = true});
    for (bool red : {false, true}) {
        const float top = red ? 214 : 46;
        auto& side = engine::MakeWidget(panel, red ? "RedSide" : "BlueSide",
                                        {.anchor = Anchor::StretchTop, .pos = {0, top}, .size = {0, 168}});
        engine::MakeImage(side, "Badge",
                          {.rect = {.anchor = Anchor::TopLeft, .pos = {14, 2}, .size = {32, 32}},
                           .sprite = red ? "badge_red" : "badge_blue"});
        // Two lines when the panel is narrow ("Pulang panig").
        auto& heading =
            engine::MakeLabel(side, "Heading",
                              {.rect = {.anchor = Anchor::TopLeft, .pos = {52, 0}, .size = {190, 48}},
                               .text = red ? "Red side" : "Blue side",
                               .key = red ? "tutorial.redSide" : "tutorial.blueSide",
                               .fontSize = 24,
                               .bold = true,
                               .align = engine::TextAlign::Left});
        FollowWidth(heading.gameObject(), 0, 1, 58);
        for (std::size_t i = 0; i < data.pickKinds.size() && i < 2; ++i) {
            const RoosterKind kind = data.pickKinds[i];
            const float half = static_cast<float>(i) / 2;
            engine::Prefab rooster = TutorialRooster(rt, kind, data.raycastRange, links);
            const std::string name = std::string(red ? "Red" : "Blue") + ControllerNameOf(kind) + "Button";
            auto& button =
                engine::MakeButton(side, name,
                                   {.rect = {.anchor = Anchor::TopLeft, .pos = {0, 52}, .size = {104, 84}},
                                    .color = red ? palette::kRed : palette::kBlue,
                                    .icon = std::string("portrait_") + ArtNameOf(kind),
                                    .onClick = [&gm, rooster, red] {
                                        if (red)
                                            gm.Tut_ChickenTwoButton(rooster);
                                        else
                                            gm.Tut_ChickenOneButton(rooster);
                                    }});
            // Each half of the panel holds one: up to 104 wide, 80 in the narrowest panel.
            FollowWidth(button.gameObject(), half, half + 0.5f, 12).maxSize.x = 104;
            if (auto* icon =
                    button.gameObject().FindChild("Icon")) {  // the portrait fills the button, in proportion
                auto* r = icon->GetComponent<engine::RectTransform>();
                r->Set({.anchor = Anchor::Stretch, .size = {-12, -12}});
            }
            auto& caption =
                engine::MakeLabel(side, name + "Name",
                                  {.rect = {.anchor = Anchor::TopLeft, .pos = {0, 138}, .size = {120, 28}},
                                   .text = ControllerNameOf(kind),
                                   .key = std::string("tutorial.kind.") + TagOf(kind),
                                   .fontSize = 22});
            FollowWidth(caption.gameObject(), half, half + 0.5f, 4);
        }
    }
    return panel;
}

// Mang Tonyo's speech panel: his portrait and name behind the frames and the next button.
void BuildSpeechPanel(engine::GameObject& canvas) {
    engine::RectDef rect = kSpeechRect;
    rect.textGrowBy = {0, kSpeechGrowth};
    auto& panel = engine::MakePanel(canvas, "SpeechPanel", {.rect = rect});
    engine::MakeImage(
        panel, "Guide",
        {.rect = {.anchor = Anchor::Right, .pos = {-8, 0}, .size = {212, 212}}, .sprite = "guide"});
    engine::MakeLabel(panel, "GuideName",
                      {.rect = {.anchor = Anchor::TopLeft, .pos = {24, 12}, .size = {kTextWidth, 36}},
                       .text = "Mang Tonyo",
                       .key = "tutorial.guideName",
                       .bold = true,
                       .color = kNameColor,
                       .align = engine::TextAlign::Left});
}

// The side buttons belong to frame 6, so they show exactly while the tutorial asks for a side.
void BuildSideButtons(engine::GameObject& frame, const SceneData& data, TutorialScript& tutorial,
                      TutorialScript::Refs& refs) {
    engine::Runtime& rt = frame.runtime();
    for (bool red : {false, true}) {
        const engine::Vec2 at = red ? data.redAnchor : data.blueAnchor;
        const char* key = red ? "tutorial.red" : "tutorial.blue";
        const engine::Color color = red ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1};
        // Over the side's rooster, whatever the screen's width, between Mang Tonyo's panel and the birds'
        // heads with the pointer's frame around them; red a little to the left, clear of Mang Tonyo.
        engine::RectDef rect{.anchor = Anchor::Center,
                             .pos = {at.x * kUnit - (red ? 12.0f : 0.0f), -40 + kViewRaise * kUnit},
                             .size = {180, 80}};
        auto& button = engine::MakeButton(frame, red ? "RedButton" : "BlueButton",
                                          {.rect = rect,
                                           .text = red ? "RED" : "BLUE",
                                           .key = key,
                                           .color = red ? palette::kRed : palette::kBlue,
                                           .icon = red ? "badge_red" : "badge_blue",
                                           .onClick = [&rt, &tutorial, key, color] {
                                               if (auto* bet = tutorial.refs().betText) bet->color = color;
                                               tutorial.SideColorPicker(rt.text.Get(key));
                                               tutorial.TutorialNextButton();
                                           }});
        button.focusFirst = !red;  // the step that asks for a side
        (red ? refs.redButton : refs.blueButton) = &button;
    }
}

// The 24 dialogue frames: child k of the how-to-play panel is the frame of step k; only frame 0 shows at
// first.
engine::GameObject& BuildDialogueFrames(engine::GameObject& canvas, const SceneData& data,
                                        TutorialScript& tutorial, TutorialScript::Refs& refs) {
    auto& frames = engine::MakeWidget(canvas, "HowToPlayPanel", {.anchor = Anchor::Stretch, .size = {0, 0}});
    for (int step = 0; step < TutorialScript::kFrameCount; ++step) {
        const std::string key = "tutorial.frame" + std::to_string(step);
        auto& frame = engine::MakeWidget(frames, "Frame" + std::to_string(step),
                                         {.anchor = Anchor::Stretch, .size = {0, 0}}, step == 0);
        engine::MakeLabel(frame, "Text",
                          {.rect = {.anchor = Anchor::Top,
                                    .pos = {kTextCentreX, kSpeechRect.pos.y + 48},
                                    .size = {kTextWidth, 84},
                                    .textGrowBy = {0, kSpeechGrowth + 20}},
                           .text = key,
                           .key = key,
                           .fontSize = 26,
                           .align = engine::TextAlign::Left,
                           // Between the guide's name and Next: it wraps and shrinks inside its box.
                           .growsWithText = false});
        if (step == TutorialScript::kSideStep) BuildSideButtons(frame, data, tutorial, refs);
    }
    return frames;
}

// The cage that holds Ginaw: a tap opens it, shows the bird and grants it.
engine::Button& BuildCagePanel(engine::GameObject& canvas, Sounds sounds) {
    engine::Runtime& rt = canvas.runtime();
    // Opaque: the fight's remains showing through would only distract from the gift.
    auto& panel = engine::MakePanel(canvas, "HawlaPanel",
                                    // Below the speech panel and Next inside it.
                                    {.rect = {.anchor = Anchor::Center, .pos = {0, 168}, .size = {440, 380}},
                                     .color = kCagePanelColor,
                                     .active = false});
    auto& hawla = panel.AddComponent<TutorialHawlaScript>();
    auto& cage = engine::MakeButton(panel, "Cage",
                                    {.rect = {.anchor = Anchor::Top, .pos = {0, 10}, .size = {300, 300}},
                                     .color = {1, 1, 1, 1},
                                     .style = engine::ImageStyle::Sprite,
                                     .sprite = "cage_closed"});
    cage.focusFirst = true;  // the step that asks to open it
    auto& cageAnimator = cage.gameObject().AddComponent<engine::Animator>();
    cageAnimator.SetController(rt.resources.LoadController("Animators/Cage"));
    auto& ginaw = engine::MakeImage(
        panel, "Ginaw",
        {.rect = {.anchor = Anchor::Top, .pos = {20, 150}, .size = {180, 180}}, .sprite = "rooster_ginaw"});
    ginaw.gameObject().SetActive(false);
    auto& hint = engine::MakeLabel(panel, "Hint",
                                   {.rect = {.anchor = Anchor::Bottom, .pos = {0, -16}, .size = {420, 48}},
                                    .text = "Tap the cage!",
                                    .key = "tutorial.cageHint",
                                    .fontSize = 30,
                                    .bold = true});
    hint.gameObject().AddComponent<engine::Animator>().SetController(
        rt.resources.LoadController("Animators/Pulse"));
    auto& gift = engine::MakeLabel(panel, "GiftText",
                                   {.rect = {.anchor = Anchor::Bottom, .pos = {0, -16}, .size = {420, 48}},
                                    .text = "Ginaw is yours!",
                                    .key = "tutorial.ginaw",
                                    .fontSize = 30,
                                    .bold = true,
                                    .color = {0.6f, 0.9f, 1, 1}});
    gift.gameObject().SetActive(false);
    cage.AddListener([&rt, &cage, &hawla, &cageAnimator, &ginaw, &hint, &gift, sounds] {
        // The keys leave the open cage: Enter does not open it again, and the ring comes back on Next.
        cage.focusFirst = false;
        if (rt.ui.Focused() == &cage) rt.ui.SetFocus(nullptr);
        cageAnimator.SetBool("isOpen", true);
        ginaw.gameObject().SetActive(true);
        hint.gameObject().SetActive(false);
        gift.gameObject().SetActive(true);
        sounds.ui->PlayOneShot(rt.resources.GetClip("gacha_bright"));
        if (!hawla.NextPanelDelayBtn()) {
            gift.key = "saves.ginawNotGiven";
            gift.text = rt.text.Get(gift.key);
            gift.color = {1, 0.55f, 0.45f, 1};
        }
    });
    return cage;
}

// Shown at the last step: the screen dims and the hand-over to the first real match runs.
engine::GameObject& BuildLoadingPanel(engine::GameObject& canvas) {
    auto& panel =
        engine::MakePanel(canvas, "LoadingTransitionPanel",
                          {.color = {0, 0, 0, 0.6f}, .style = engine::ImageStyle::Solid, .active = false});
    engine::MakeImage(
        panel, "Art",
        {.rect = {.anchor = Anchor::Center, .pos = {0, 40}, .size = {500, 281}}, .sprite = "loading_1"});
    auto& banner = engine::MakePanel(
        panel, "Banner", {.rect = {.anchor = Anchor::Center, .pos = {0, 215}, .size = {360, 64}}});
    engine::MakeLabel(banner, "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                       .text = "Loading...",
                       .key = "tutorial.loading",
                       .fontSize = 34,
                       .bold = true});
    auto& handOver = panel.AddComponent<LoadingTransitionScript>();
    handOver.sceneName = "Game";
    return panel;
}

// A health bar over each side's rooster, below the speech panel, while the practice fight is on screen;
// each with the match's "YOUR BET" tag under it, shown once the player picks that side (blue, red).
std::array<engine::GameObject*, 2> BuildHealthBars(engine::GameObject& canvas, const SceneData& data,
                                                   const World& world, const TutorialScript& tutorial) {
    engine::Runtime& rt = canvas.runtime();
    std::array<engine::GameObject*, 2> tags{};
    for (bool red : {false, true}) {
        const engine::Vec2 at = red ? data.redAnchor : data.blueAnchor;
        HealthBar& hb = MakeHealthBar(canvas, red ? "RedHealth" : "BlueHealth", !red,
                                      {.anchor = Anchor::Top,
                                       .pos = {at.x * kUnit, kSpeechRect.pos.y + kSpeechRect.size.y + 4},
                                       .size = {300, 60},
                                       .textMove = {0, kSpeechGrowth}});
        engine::GameObject* anchor = red ? world.p2 : world.p1;
        hb.read = [&rt, anchor]() -> std::optional<HealthReading> {
            engine::GameObject* rooster = anchor ? anchor->GetChild(0) : nullptr;
            auto* chicken = rooster ? rooster->GetComponent<TutorialChickenScript>() : nullptr;
            if (!chicken) return std::nullopt;
            return HealthReading{.health = chicken->health,
                                 .max = chicken->Stats().health,
                                 .name = rt.text.Get(std::string("tutorial.kind.") + rooster->tag)};
        };
        hb.ShowWhile([&tutorial] {
            return tutorial.DialogueCount() >= TutorialScript::kFightStep &&
                   tutorial.DialogueCount() < TutorialScript::kCageShownStep;
        });
        // Beside the bar, on the side of its badge: under it, as in the match, it would hide the bird's head.
        constexpr float kTagWidth = 136;
        if (hb.panel)
            tags[red ? 1 : 0] = &MakeBetTag(*hb.panel, "BetMark",
                                            {.anchor = red ? Anchor::Right : Anchor::Left,
                                             .pos = {red ? 6 + kTagWidth : -6 - kTagWidth, 0},
                                             .size = {kTagWidth, 34}},
                                            22);
    }
    return tags;
}

// Once the practice fight is over, a sting sounds and Mang Tonyo says how the side the player chose did: the
// side whose anchor still holds its rooster won.
class FightOutcomeWords final : public engine::Behaviour {
public:
    const TutorialScript* tutorial = nullptr;
    World world{};
    engine::Label* words = nullptr;       // his words at the step after the fight
    const engine::Label* side = nullptr;  // "Your side:" and the colour chosen

    void Update() override {
        if (said_ || !tutorial || !words || !side || tutorial->DialogueCount() != kAfterFightStep) return;
        said_ = true;
        if (side->text.empty()) return;
        const bool blueChosen = side->color.b > side->color.r;
        engine::GameObject* chosen = blueChosen ? world.p1 : world.p2;
        const bool won = chosen && chosen->ChildCount() > 0;
        words->key = won ? "tutorial.frame12Won" : "tutorial.frame12Lost";
        words->text = runtime().text.Get(words->key);
        // The end of the fight has its sting, as the arcade's does.
        world.links->sounds->Play(won ? FightCue::Win : FightCue::Lose);
    }

private:
    static constexpr int kAfterFightStep = 12;
    bool said_ = false;
};

}  // namespace

void BuildTutorialScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    const SceneData data = ReadSceneData(rt);
    const World world = BuildWorld(scene, data);
    const Sounds sounds = BuildSounds(scene, data);

    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    // The side label: coloured by the placement buttons, named by the side buttons.
    engine::Label* betText = nullptr;
    {
        auto& panel =
            engine::MakePanel(canvas, "SidePanel",
                              {.rect = {.anchor = Anchor::Bottom, .pos = {0, -16}, .size = {400, 64}},
                               .color = kSideCardColor});
        auto& yourSide =
            engine::MakeLabel(panel, "YourSide",
                              {.rect = {.anchor = Anchor::Left, .pos = {16, 0}, .size = {200, 40}},
                               .text = "Your side:",
                               .key = "tutorial.yourSide",
                               .fontSize = 24,
                               .bold = true,
                               .color = kDarkText,
                               .align = engine::TextAlign::Right});
        yourSide.outline = false;
        betText = &engine::MakeLabel(panel, "BetText",
                                     {.rect = {.anchor = Anchor::Right, .pos = {-16, 0}, .size = {160, 48}},
                                      .fontSize = 32,
                                      .bold = true,
                                      .align = engine::TextAlign::Left});
    }

    const TutorialGameManager::Setup setup{.p1 = world.p1, .p2 = world.p2, .yourBetText = betText};
    engine::CheckWiring(rt, "TutorialGameManager", setup);
    auto& gm = scene.CreateObject("TutorialGameManager").AddComponent<TutorialGameManager>(setup);
    auto& tutorialObj = scene.CreateObject("Tutorial");
    auto& tutorial = tutorialObj.AddComponent<TutorialScript>();
    // Leaving early leaves "FirstCounter" as it is, so the next betting match brings the player back here.
    auto toMenu = [&rt] { rt.scenes.LoadScene("SampleScene"); };
    // Back asks first: leaving now means Mang Tonyo starts again from the beginning next time.
    ForfeitDialog& leaveAsk = MakeForfeitDialog(canvas, "tutorial.leaveCost", toMenu, "tutorial.leaveTitle");
    auto askToLeave = [&leaveAsk, &tutorial, toMenu] {
        const engine::GameObject* handOver = tutorial.refs().loadingTransitionPanel;
        if (leaveAsk.IsOpen())
            leaveAsk.Stay();
        else if (handOver && handOver->ActiveSelf())
            toMenu();  // the tutorial is done: nothing is lost by going
        else
            leaveAsk.Ask();
    };
    tutorialObj.AddComponent<MenuBackKey>().onNothingOpen = askToLeave;
    TutorialScript::Refs refs;  // filled panel by panel, handed over once the scene is built
    refs.betText = betText;

    engine::MakeButton(canvas, "BackButton",
                       // Above Mang Tonyo's panel, which is as wide as a 4:3 screen.
                       {.rect = {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {80, 80}},
                        .icon = "icon_back",
                        .onClick = askToLeave});
    refs.pickPanel = &BuildPickPanel(canvas, data, gm, world.links);
    {
        auto& start =
            engine::MakeButton(canvas, "StartButton",
                               {.rect = {.anchor = Anchor::BottomRight, .pos = {-24, -24}, .size = {250, 90}},
                                .text = "START",
                                .key = "tutorial.start",
                                .fontSize = 40,
                                .interactable = false,
                                .onClick = [&rt, &gm, &tutorial, sounds] {
                                    sounds.ui->PlayOneShot(rt.resources.GetClip("crow_1"));
                                    // The roosters stay as they are once the fight is on; the pick panel
                                    // comes back at step 19.
                                    if (auto* pick = tutorial.refs().pickPanel) pick->SetActive(false);
                                    gm.StartButton();
                                    tutorial.TutorialNextButton();
                                }});
        refs.startButton = &start;
        start.focusFirst = true;
    }
    refs.loadingTransitionPanel = &BuildLoadingPanel(canvas);
    BuildSpeechPanel(canvas);
    refs.howToPlayPanel = &BuildDialogueFrames(canvas, data, tutorial, refs);
    {
        auto& next = engine::MakeButton(
            canvas, "NextButton",
            {.rect = {.anchor = Anchor::Top,
                      // Under his words and clear inside the panel's foot (8 px above it), thumb-sized.
                      .pos = {kTextCentreX + kTextWidth / 2 - 100, kSpeechRect.pos.y + 134},
                      .size = {200, 78},
                      .textMove = {0, kSpeechGrowth}},
             .text = "Next",
             .key = "tutorial.next",
             .onClick = [&tutorial] { tutorial.TutorialNextButton(); }});
        refs.nextFrameButton = &next;
        next.focusFirst = true;
    }
    engine::Button& cage = BuildCagePanel(canvas, sounds);
    refs.hawlaObj = cage.gameObject().Parent();
    // Once the cage is open, its step no longer asks for the tap.
    if (engine::GameObject* ask = refs.howToPlayPanel->FindChild("Frame15/Text"))
        if (auto* words = ask->GetComponent<engine::Label>())
            cage.AddListener([&rt, words] {
                words->key = "tutorial.frame15Opened";
                words->text = rt.text.Get(words->key);
            });
    tutorial.Wire(refs);
    world.links->tutorial = &tutorial;
    world.links->sounds = sounds.fight;
    engine::CheckWiring(rt, "TutorialChickenScript", *world.links);
    refs.hawlaObj->GetComponent<TutorialHawlaScript>()->Wire({.tutorial = &tutorial});
    const std::array<engine::GameObject*, 2> betTags = BuildHealthBars(canvas, data, world, tutorial);
    for (bool red : {false, true})
        if (engine::Button* side = red ? refs.redButton : refs.blueButton)
            side->AddListener([betTags, red] {
                for (std::size_t i = 0; i < betTags.size(); ++i)
                    if (betTags[i]) betTags[i]->SetActive((i == 1) == red);
            });
    TutorialPointer& pointer = MakeTutorialPointer(canvas, tutorial, &cage);
    pointer.cageHint = refs.hawlaObj->FindChild("Hint");
    pointer.keepClear = {refs.pickPanel->FindChild("RedCard")};
    {
        auto& outcome = tutorialObj.AddComponent<FightOutcomeWords>();
        outcome.tutorial = &tutorial;
        outcome.world = world;
        outcome.side = betText;
        if (engine::GameObject* text = refs.howToPlayPanel->FindChild("Frame12/Text"))
            outcome.words = text->GetComponent<engine::Label>();
    }
    // The screen laid out anew at the larger text sizes; on the canvas, so it ticks before the pointer.
    canvas.AddComponent<TutorialBigText>().parts = {.pickPanel = refs.pickPanel,
                                                    .speechPanel = canvas.FindChild("SpeechPanel"),
                                                    .guide = canvas.FindChild("SpeechPanel/Guide"),
                                                    .next = &refs.nextFrameButton->gameObject(),
                                                    .frames = refs.howToPlayPanel,
                                                    .blueHealth = canvas.FindChild("BlueHealth"),
                                                    .redHealth = canvas.FindChild("RedHealth"),
                                                    .cagePanel = refs.hawlaObj,
                                                    .sidesStep = 3,
                                                    .sidesKey = "tutorial.frame3Sides"};
    // The captions in the sky right of the back button, over Mang Tonyo's panel and the ring.
    MakeSoundCaptions(canvas, {.top = true, .edge = 16, .left = 112});
    leaveAsk.gameObject().SetParent(&canvas, false);  // over everything but the pause
    MakePauseVeil(canvas);
}

}  // namespace roost

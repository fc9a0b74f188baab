#include "gacha/GachaScene.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/JsonRecord.h"
#include "engine/Notice.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/FightSounds.h"
#include "fight/GoldTicker.h"
#include "fight/SoundCaptions.h"
#include "flow/MenuBackKey.h"
#include "gacha/GachaReveal.h"
#include "gacha/GachaScript.h"
#include "gacha/KeepBetween.h"

namespace roost {

namespace {

using engine::Anchor;
using engine::GameObject;

// The scene's authored values, from data/gacha.json.
struct GachaData {
    // These initial values are the built-in table that stands in when the file can't be used, so
    // they must themselves keep the rules ParseGachaData checks.
    std::int32_t rollCost = 500;
    // Weights by tier, matched by index with `chicken`: 65 goes with the gold coin, 30 with the
    // two pictures of the second tier, 5 with the last.
    std::vector<std::int32_t> table{65, 30, 5};
    std::vector<std::vector<std::string>> chicken{
        {"GoldCoin"}, {"PeklatAttack", "GinawAttack"}, {"JotaroAttack"}};
    std::string goldTitle = "title_gold", peklatTitle = "title_peklat", ginawTitle = "title_ginaw",
                yareTitle = "title_yare";
    std::string goldSound = "gacha_plain", uncommonSound = "gacha_bright", rareSound = "gacha_fanfare";
};

// Fails on a missing key, a non-integer or a negative value, and leaves `out` untouched then.
bool ReadInt(const engine::Json& j, const char* key, std::int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    std::int64_t v = it->get<std::int64_t>();
    // The value is read as 64 bits first, so 3000000000 is refused here instead of wrapping to a
    // negative cost.
    if (v < 0 || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// The name under fields[i] goes to out[i], so both lists need the same length and order. A failure
// midway leaves the earlier strings already written; the caller therefore passes the members of a
// scratch record.
bool ReadNames(const engine::Json& j, const char* key, const std::vector<const char*>& fields,
               std::vector<std::string*> out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto f = it->find(fields[i]);
        if (f == it->end() || !f->is_string()) return false;
        *out[i] = f->get<std::string>();
    }
    return true;
}

// Every roll must find a sprite in the tier it lands on: each weight needs a tier with at least one picture.
bool ParseGachaData(const std::string& text, GachaData& data) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Everything is read into this scratch copy and moved to `data` only after the last check, so
    // a refused file never leaves a mix of file and built-in values.
    GachaData d;
    if (!ReadInt(j, "rollCost", d.rollCost)) return false;
    auto table = j.find("table");
    auto chicken = j.find("chicken");
    if (table == j.end() || !table->is_array() || table->empty()) return false;
    // Three weights with two tiers are refused, since the third weight would have no pictures.
    // Three weights with four tiers pass; the extra tier simply has no weight.
    if (chicken == j.end() || !chicken->is_array() || chicken->size() < table->size()) return false;
    // The scratch copy starts with the built-in entries; without clearing, the file's tiers would
    // be appended after them and the indexes would no longer match.
    d.table.clear();
    d.chicken.clear();
    for (const auto& w : *table) {
        // The type is tested first because reading a number out of, say, a string would throw.
        // Zero is an accepted weight.
        if (!w.is_number_integer() || w.get<std::int64_t>() < 0 || w.get<std::int64_t>() > INT32_MAX)
            return false;
        d.table.push_back(static_cast<std::int32_t>(w.get<std::int64_t>()));
    }
    for (const auto& tier : *chicken) {
        // Applies to tiers beyond the weights as well, so an empty extra tier also refuses the
        // whole file.
        if (!tier.is_array() || tier.empty()) return false;
        auto& names = d.chicken.emplace_back();
        for (const auto& n : tier) {
            if (!n.is_string()) return false;
            names.push_back(n.get<std::string>());
        }
    }
    if (!ReadNames(j, "titles", {"gold", "peklat", "ginaw", "yare"},
                   {&d.goldTitle, &d.peklatTitle, &d.ginawTitle, &d.yareTitle}))
        return false;
    if (!ReadNames(j, "sounds", {"gold", "uncommon", "rare"}, {&d.goldSound, &d.uncommonSound, &d.rareSound}))
        return false;
    data = std::move(d);
    return true;
}

GachaData LoadGachaData(engine::Runtime& rt) {
    GachaData data;
    auto text = rt.resources.ReadText("data/gacha.json");
    // Either failure leaves `data` at its initial values, so the scene is built in both cases.
    if (!text || !ParseGachaData(*text, data))
        rt.log.Error("data/gacha.json is missing or not a whole gacha table; the built-in table is used");
    return data;
}

// Where the main pieces sit, from the centre of the screen (canvas units).
constexpr engine::Vec2 kCagePos{-250, -20};
// Canvas y grows downwards: the title and badge are placed above the prize by subtracting from
// this y, the rarity word and the note below it by adding.
constexpr engine::Vec2 kPrizePos{230, -10};

// The controller and what it reads from the data: prices, sounds, the prize pictures and title banners.
GachaScript& BuildController(engine::Scene& scene, const GachaData& data, GachaScript::Refs& refs) {
    engine::Runtime& rt = scene.runtime();
    auto& manager = scene.CreateObject("GachaScript");
    auto& gacha = manager.AddComponent<GachaScript>();
    refs.audioSource = &manager.AddComponent<engine::AudioSource>();
    gacha.Author({.rollCost = data.rollCost,
                  .goldSound = rt.resources.GetClip(data.goldSound),
                  .uncommonSound = rt.resources.GetClip(data.uncommonSound),
                  .rareSound = rt.resources.GetClip(data.rareSound)});
    gacha.table = data.table;
    for (const auto& tier : data.chicken) {
        auto& entry = gacha.chicken.emplace_back();
        for (const auto& name : tier) entry.chickenObj.push_back(rt.resources.GetSprite(name));
    }
    gacha.goldTitleImage = rt.resources.GetSprite(data.goldTitle);
    gacha.peklatTitleImage = rt.resources.GetSprite(data.peklatTitle);
    gacha.ginawTitleImage = rt.resources.GetSprite(data.ginawTitle);
    gacha.yareTitleImage = rt.resources.GetSprite(data.yareTitle);
    return gacha;
}

// The top bar: the way back, the roll count, the purse.
void BuildTopBar(engine::Runtime& rt, GameObject& canvas, GachaScript& gacha, GachaScript::Refs& refs) {
    auto toMenu = [&rt] { rt.scenes.LoadScene("SampleScene"); };
    gacha.gameObject().AddComponent<MenuBackKey>().onNothingOpen = toMenu;
    engine::MakeButton(canvas, "BackButton",
                       {.rect = {.anchor = Anchor::TopLeft, .pos = {24, 20}, .size = {250, 80}},
                        .text = "Back",
                        .key = "gacha.back",
                        .fontSize = 30,
                        .icon = "icon_back",
                        .onClick = toMenu});
    // Between the back button and the purse (KeepBetween sets its width and place): a count too long
    // for one line at the player's text size takes a second line.
    refs.rollText = &engine::MakeLabel(
        canvas, "RollText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 32}, .size = {520, 48}, .textGrowBy = {0, 60}},
         .fontSize = 30,
         .bold = true});
    auto& purse = engine::MakePanel(
        canvas, "GoldPanel", {.rect = {.anchor = Anchor::TopRight, .pos = {-24, 20}, .size = {250, 80}}});
    engine::MakeImage(
        purse, "CoinIcon",
        {.rect = {.anchor = Anchor::Left, .pos = {12, 0}, .size = {52, 52}}, .sprite = "icon_coin"});
    refs.goldText = &engine::MakeLabel(purse, "GoldText",
                                       {.rect = {.anchor = Anchor::Stretch, .pos = {26, 0}, .size = {-84, 0}},
                                        .fontSize = 34,
                                        .bold = true,
                                        .align = engine::TextAlign::Right});
    AddGoldTicker(*refs.goldText);
    auto& between = refs.rollText->gameObject().AddComponent<KeepBetween>();
    between.left = canvas.FindChild("BackButton");
    between.right = &purse;
}

// The cage: closed as authored; a roll opens it.
void BuildCage(engine::Runtime& rt, GameObject& canvas, GachaScript::Refs& refs) {
    auto& cage = engine::MakeImage(canvas, "Cage",
                                   {.rect = {.pos = kCagePos, .size = {380, 380}}, .sprite = "cage_closed"});
    auto& animator = cage.gameObject().AddComponent<engine::Animator>();
    animator.SetController(rt.resources.LoadController("Animators/Cage"));
    animator.SetBool("isOpen", false);
    refs.cage = &animator;
}

// The prize: the drawn card, its title banner with the name over it, the rarity word.
void BuildPrize(GameObject& canvas, GachaScript::Refs& refs) {
    refs.objImage = &engine::MakeImage(canvas, "ObjImage", {.rect = {.pos = kPrizePos, .size = {270, 270}}});
    constexpr engine::Vec2 titlePos{kPrizePos.x, kPrizePos.y - 200};
    refs.objTitleImage =
        &engine::MakeImage(canvas, "TitleImage", {.rect = {.pos = titlePos, .size = {460, 92}}});
    refs.objTitleImage->underlay = true;  // the ribbon under the prize's name
    refs.titleText = &engine::MakeLabel(
        canvas, "TitleText",
        {.rect = {.pos = {titlePos.x, titlePos.y - 4}, .size = {380, 56}}, .fontSize = 38, .bold = true});
    refs.identifierText = &engine::MakeLabel(
        canvas, "IdentifierText",
        {.rect = {.pos = {kPrizePos.x, kPrizePos.y + 170}, .size = {420, 56}}, .fontSize = 42, .bold = true});
}

// What the drawn rooster means for the coop: a badge on a new one's card, a note under an owned one's.
void BuildOwnership(engine::Runtime& rt, GameObject& canvas, GachaScript::Refs& refs) {
    auto& badge =
        engine::MakeImage(canvas, "NewBadge",
                          {.rect = {.pos = {kPrizePos.x + 118, kPrizePos.y - 112}, .size = {112, 112}},
                           .style = engine::ImageStyle::Round,
                           .color = {0.86f, 0.12f, 0.12f, 1}});
    engine::MakeLabel(badge.gameObject(), "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {-12, 0}},
                       .key = "gacha.new",
                       .fontSize = 30,
                       .bold = true,
                       .color = {1, 0.95f, 0.6f, 1}});
    badge.gameObject().AddComponent<engine::Animator>().SetController(
        rt.resources.LoadController("Animators/Pulse"));
    badge.gameObject().SetActive(false);
    refs.newBadge = &badge.gameObject();
    auto& note = engine::MakePanel(
        canvas, "OwnedNote",
        {.rect = {.pos = {kPrizePos.x, kPrizePos.y + 222}, .size = {420, 44}}, .blocksInput = false});
    engine::MakeLabel(note, "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {-16, 0}},
                       .key = "gacha.owned",
                       .fontSize = 22,
                       .bold = true,
                       .color = {0.75f, 0.9f, 1, 1}});
    note.SetActive(false);
    refs.ownedNote = &note;
}

// The bottom row: cost and notice, the roll button, the roll-again button.
void BuildBottomRow(engine::Runtime& rt, GameObject& canvas, GachaScript& gacha, GachaScript::Refs& refs) {
    // The screen's notice place: left of the roll button, under the cost. At a large text size the notice
    // takes two lines and the cost stands higher by as much.
    constexpr float kNoticeGrowth = 72;
    refs.rollCostText = &engine::MakeLabel(canvas, "RollCostText",
                                           {.rect = {.anchor = Anchor::Bottom,
                                                     .pos = {-330, -80},
                                                     .size = {260, 44},
                                                     .textGrowBy = {0, 24},
                                                     .textMove = {0, -kNoticeGrowth}},
                                            .fontSize = 30,
                                            .bold = true});
    refs.noticeText = engine::MakeNotice(canvas, {.anchor = Anchor::Bottom,
                                                  .pos = {-335, -30},
                                                  .size = {280, 48},
                                                  .textGrowBy = {0, kNoticeGrowth}})
                          .line;
    refs.rollBtn =
        &engine::MakeButton(canvas, "RollButton",
                            {.rect = {.anchor = Anchor::Bottom, .pos = {0, -28}, .size = {280, 88}},
                             .text = "Roll",
                             .key = "gacha.roll",
                             .fontSize = 38,
                             .interactable = false,  // the tick enables it once the gold is known
                             .onClick = [&gacha] { gacha.RollButton(); }});
    refs.rollBtn2 = &engine::MakeButton(
        canvas, "RollAgainButton",
        // Two lines of a long label at a large text size: taller, not smaller.
        {.rect = {.anchor = Anchor::Bottom, .pos = {310, -28}, .size = {280, 88}, .textGrow = {0, 0.7f}},
         .text = "Roll Again",
         .key = "gacha.rollAgain",
         .fontSize = 34,
         .color = {0.55f, 0.2f, 0.6f, 1},
         .onClick = [&gacha] { gacha.RollAgainButton(); }});
    refs.rollBtn->focusFirst = refs.rollBtn2->focusFirst = true;
    // Where gold comes from, in Roll again's place (the two are never shown together); at a large text size
    // it grows upward into the room under the card.
    auto& help = engine::MakePanel(
        canvas, "GoldHelp",
        {.rect = {.anchor = Anchor::Bottom, .pos = {310, -28}, .size = {280, 88}, .textGrowBy = {0, 160}},
         .blocksInput = false,
         .active = false});
    engine::MakeLabel(help, "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {-16, -8}},
                       .key = "gacha.goldHelp",
                       .fontSize = 22,
                       .color = {1, 0.92f, 0.7f, 1},
                       .growsWithText = false});
    refs.goldHelp = &help;
    auto& again = refs.rollBtn2->gameObject();
    again.AddComponent<engine::Animator>().SetController(rt.resources.LoadController("Animators/Pulse"));
    again.SetActive(false);
}

}  // namespace

void BuildGachaScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    const GachaData data = LoadGachaData(rt);

    GachaScript::Refs refs;
    {
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        // Dark plum: the background picture is drawn part see-through, so a tier's camera colour tints the
        // room.
        refs.camera = &cam.AddComponent<engine::Camera>();
        refs.camera->backgroundColor = {0.16f, 0.05f, 0.12f, 1};
    }

    refs.sounds = &MakeFightSounds(scene);  // the coin of a gold prize
    GachaScript& gacha = BuildController(scene, data, refs);

    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    engine::MakeImage(canvas, "Background",
                      {.rect = {.anchor = Anchor::Center, .size = {1680, 720}},
                       .sprite = "gacha_bg",
                       .color = {1, 1, 1, 0.72f},
                       .preserveAspect = false});
    BuildTopBar(rt, canvas, gacha, refs);
    BuildCage(rt, canvas, refs);

    auto& mystery =
        engine::MakePanel(canvas, "MysteryCard", {.rect = {.pos = kPrizePos, .size = {210, 270}}});
    engine::MakeLabel(mystery, "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                       .text = "?",
                       .fontSize = 140,
                       .bold = true,
                       .color = {1, 0.84f, 0.4f, 1}});
    auto& burst = engine::MakeImage(
        canvas, "Burst",
        {.rect = {.pos = kPrizePos, .size = {470, 470}}, .sprite = "dmg_burst", .color = {1, 1, 1, 0}});
    burst.underlay = true;  // the glow behind the prize
    BuildPrize(canvas, refs);
    BuildOwnership(rt, canvas, refs);
    BuildBottomRow(rt, canvas, gacha, refs);

    {  // // the flash, over everything, and the show that drives it
        auto& flash = engine::MakeImage(canvas, "Flash",
                                        {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                         .style = engine::ImageStyle::Solid,
                                         .color = {1, 1, 1, 0}});
        auto& reveal = scene.CreateObject("Reveal").AddComponent<GachaReveal>();
        reveal.flash = &flash;
        reveal.burst = &burst;
        reveal.prize = refs.objImage;
        reveal.mystery = &mystery;
        reveal.cageOffset = kCagePos - kPrizePos;
        refs.reveal = &reveal;
    }
    MakeSoundCaptions(canvas, {.top = true, .edge = 100, .centreGap = 20});
    gacha.Wire(refs);
}

}  // namespace roost

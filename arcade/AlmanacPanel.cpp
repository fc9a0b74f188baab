// The almanac, top to bottom as the player sees it: title and way back, the large picture of the chosen
// rooster and its card, the row of rooster buttons, and the zoomed card that a card press opens.
#include "arcade/AlmanacPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/AlmanacButtonScript.h"
#include "arcade/AlmanacSelection.h"
#include "arcade/AlmanacSilouhetteScript.h"
#include "arcade/ArcadeModeButtonScript.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/Chicken.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;

// The almanac's roosters are the kinds, in the order of the kind table (its pictures, cards and buttons):
// the name of a row's large picture (which the zoomed card shows as its title), rooster_<art>,
// portrait_<art>, the text keys arcade.story.<art> and arcade.ability.<art>, the card's picture and the
// rarity all come from the row. A kind without a saved file is every player's.

// There is no separate card-back picture: the back of a card carries the game's mark.
constexpr const char* kCardBack = "logo";
// Frame and content share these centres. The picture frame, 440 wide, ends at -230 + 220 = -10 and
// the card frame, 286 wide, begins at 260 - 143 = 117, so the two stay apart.
constexpr engine::Vec2 kPicturePos{-230, -30};
constexpr engine::Vec2 kCardPos{260, -30};
constexpr engine::Vec2 kCardSize{270, 380};

// BuildZoom gives the rarity label to the screen only as one item of CardZoominTexts, so it is
// returned here for the card presses to write to.
struct ZoomTexts {
    engine::Label* rarity;
};

ZoomTexts BuildZoom(GameObject& almanac, ArcadeModeButtonScript::AlmanacRefs& refs, GameObject& veil) {
    // A light card with a rim, a window for the picture and corner marks: the rarity's colour tints it.
    auto& panel = engine::MakePanel(veil, "CardZoominPanel",
                                    {.rect = {.anchor = Anchor::Center, .pos = {0, 10}, .size = {920, 580}},
                                     .color = ArcadeModeButtonScript::kGrey});
    if (auto* art = panel.GetComponent<engine::Image>()) {
        art->style = engine::ImageStyle::Sprite;
        art->sprite = panel.runtime().resources.GetSprite("card_zoom");
        art->preserveAspect = false;
    }
    refs.CardZoominPanel = &panel;
    // In the card's window, which ends above Close. Larger text takes room from the picture: the words'
    // column widens leftward over it.
    refs.cardZoominImage = &engine::MakeImage(
        panel, "CardZoominImage",
        {.rect = {.anchor = Anchor::Left, .pos = {24, -40}, .size = {300, 390}, .textGrow = {-0.7f, -0.7f}}});
    // The words stand one on another from the ability's box up, each as tall as its text size needs.
    auto& column = panel.AddComponent<engine::ColumnLayout>();
    column.spacing = 2;
    column.order = {"BgAbilityText", "AbilityCaption", "BgStoryText",
                    "StoryCaption",  "RarityText",     "RoosterNameText"};
    auto label = [&](const char* name, float h, float grow, int size, bool bold,
                     const std::string& key = {}) {
        return &engine::MakeLabel(panel, name,
                                  {.rect = {.anchor = Anchor::BottomRight,
                                            .pos = {-24, -16},
                                            .size = {552, h},
                                            .textGrow = {0.36f, grow}},
                                   .key = key,
                                   .fontSize = size,
                                   .bold = bold,
                                   .align = engine::TextAlign::Left});
    };
    refs.roosterNameText = label("RoosterNameText", 60, 0.3f, 48, true);
    engine::Label* rarity = label("RarityText", 40, 0.5f, 28, true);
    engine::Label* storyCaption = label("StoryCaption", 36, 0.6f, 26, true, "arcade.almanac.story");
    refs.bgStoryText = label("BgStoryText", 170, 0.55f, 22, false);
    engine::Label* abilityCaption = label("AbilityCaption", 36, 0.6f, 26, true, "arcade.almanac.ability");
    refs.bgAbilityText = label("BgAbilityText", 90, 0.5f, 22, false);
    refs.CardZoominTexts = {refs.roosterNameText, rarity,         storyCaption,
                            refs.bgStoryText,     abilityCaption, refs.bgAbilityText};
    engine::MakeButton(panel, "CloseButton",
                       {.rect = {.anchor = Anchor::BottomLeft, .pos = {24, -20}, .size = {220, 88}},
                        .key = "arcade.almanac.close",
                        .fontSize = 28,
                        .color = engine::palette::kPanel,
                        .onClick = [&veil] { veil.SetActive(false); }})
        .focusFirst = true;
    (void)almanac;
    return {rarity};
}
}  // namespace

GameObject& BuildAlmanacPanel(GameObject& canvas) {
    engine::Runtime& rt = canvas.runtime();
    auto& almanac = engine::MakePanel(
        canvas, "AlmanacPanel",
        {.color = {0.12f, 0.07f, 0.04f, 0.97f}, .style = engine::ImageStyle::Solid, .active = false});
    auto& screen = almanac.AddComponent<ArcadeModeButtonScript>();
    ArcadeModeButtonScript::AlmanacRefs refs;
    auto& zoomVeil =
        engine::MakePanel(canvas, "CardZoomVeil",
                          {.color = {0, 0, 0, 0.7f}, .style = engine::ImageStyle::Solid, .active = false});

    {  // title and the way back
        engine::MakeButton(almanac, "BackButton",
                           {.rect = {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {88, 88}},
                            .color = engine::palette::kPanel,
                            .icon = "icon_back",
                            .onClick = [&almanac, &zoomVeil] {
                                zoomVeil.SetActive(false);
                                almanac.SetActive(false);
                            }});
        engine::MakeLabel(almanac, "Title",
                          {.rect = {.anchor = Anchor::Top, .pos = {0, 22}, .size = {700, 56}},
                           .key = "arcade.almanac.title",
                           .fontSize = 42,
                           .bold = true,
                           .growsWithText = false});
        engine::MakeLabel(
            almanac, "HintText",
            {.rect = {.anchor = Anchor::Top, .pos = {0, 80}, .size = {700, 36}, .textGrow = {0.57f, 0.3f}},
             .key = "arcade.almanac.hint",
             .fontSize = 22,
             .color = {1, 0.86f, 0.45f, 1}});
    }

    {  // the chosen rooster's large picture
        // The large picture opens the card too, as the hint says: a press on it is a press on the card shown
        // (which does nothing while the rooster is not the player's).
        auto& frame =
            engine::MakePanel(almanac, "CharacterFrame",
                              {.rect = {.anchor = Anchor::Center, .pos = kPicturePos, .size = {440, 420}},
                               .color = {0.3f, 0.18f, 0.08f, 0.9f}});
        frame.AddComponent<engine::Button>().AddListener([&screen] {
            GameObject* cards = screen.almanacRefs().cards;
            for (std::size_t i = 0; i < cards->ChildCount(); ++i)
                if (GameObject* card = cards->GetChild(i); card->ActiveSelf())
                    if (auto* press = card->GetComponent<engine::Button>()) press->Click();
        });
        auto& pictures = engine::MakeWidget(
            almanac, "CharacterBgPanel", {.anchor = Anchor::Center, .pos = kPicturePos, .size = {400, 400}});
        refs.characters = &pictures;
        for (const KindRow& e : KindTable())
            engine::MakeImage(pictures, e.name,
                              {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                               .sprite = std::string("rooster_") + e.art})
                .gameObject()
                .SetActive(false);
    }

    ZoomTexts zoom = BuildZoom(almanac, refs, zoomVeil);

    {  // the chosen rooster's card; pressed, it opens the zoomed card
        engine::MakePanel(
            almanac, "CardFrame",
            {.rect = {.anchor = Anchor::Center, .pos = kCardPos, .size = kCardSize + engine::Vec2{16, 16}},
             .color = {0.3f, 0.18f, 0.08f, 0.9f},
             .blocksInput = false});
        auto& cards = engine::MakeWidget(almanac, "CardBgPanel",
                                         {.anchor = Anchor::Center, .pos = kCardPos, .size = kCardSize});
        refs.cards = &cards;
        for (int i = 0; i < AlmanacSilouhetteScript::kRoosters; ++i) {
            const KindRow& e = KindTable()[i];
            auto& card = engine::MakeImage(cards, std::string(e.name) + "Card",
                                           {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                                            .sprite = e.card,
                                            .raycastTarget = true});
            auto& button = card.gameObject().AddComponent<engine::Button>();
            const engine::SpritePtr picture = rt.resources.GetSprite(e.card);
            button.AddListener([&rt, &screen, &zoomVeil, rarityText = zoom.rarity, i, picture] {
                const KindRow& entry = KindTable()[i];
                screen.AlmanacLoadRoosterImage(i);
                screen.AlmanacZoominCard(picture);
                screen.AlmanacBGStoryText(rt.text.Get(std::string("arcade.story.") + entry.art));
                screen.AlmanacAbilityText(rt.text.Get(std::string("arcade.ability.") + entry.art));
                rarityText->text = rt.text.Get(RarityKey(entry.rarity));
                screen.RarityType(RarityName(entry.rarity));
                zoomVeil.SetActive(true);
            });
            card.gameObject().SetActive(false);
        }
    }

    {  // the rooster buttons: picture (child 0) when owned, a black silhouette (child 1) when not, the name
       // under it; its frame turns gold while it is the one shown
        const float step = 136;
        auto& selection = almanac.AddComponent<AlmanacSelection>();
        for (int i = 0; i < AlmanacSilouhetteScript::kRoosters; ++i) {
            const KindRow& e = KindTable()[i];
            GameObject& o = engine::MakeWidget(almanac, std::string(e.name) + "Button",
                                               {.anchor = Anchor::Bottom,
                                                .pos = {(static_cast<float>(i) - 2) * step, -50},
                                                .size = {120, 120}});
            auto& frame = o.AddComponent<engine::Image>();
            frame.style = engine::ImageStyle::Panel;
            frame.color = {0.42f, 0.25f, 0.12f, 1};
            frame.raycastTarget = true;
            auto& button = o.AddComponent<engine::Button>();
            button.focusFirst = i == 0;  // the almanac opens on its first rooster
            const std::string portrait = std::string("portrait_") + e.art;
            engine::MakeImage(o, "Picture", {.rect = {.size = {104, 104}}, .sprite = portrait});
            auto& shadow = engine::MakeImage(
                o, "Silhouette", {.rect = {.size = {104, 104}}, .sprite = portrait, .color = {0, 0, 0, 1}});
            shadow.gameObject().SetActive(false);
            engine::MakeLabel(o, "Name",
                              {.rect = {.anchor = Anchor::Bottom, .pos = {0, 34}, .size = {132, 30}},
                               .key = std::string("arcade.almanac.name.") + e.art,
                               .fontSize = 22,
                               .bold = true});
            auto& silhouette = o.AddComponent<AlmanacSilouhetteScript>();
            silhouette.backCardImage = rt.resources.GetSprite(kCardBack);
            silhouette.Wire({.characters = refs.characters, .cards = refs.cards});
            if (e.stem)
                o.AddComponent<AlmanacButtonScript>().kind = e.kind;
            else
                silhouette.buttonTypeLock = AlmanacSilouhetteScript::ButtonTypeLock::Unlocked;
            selection.choices.push_back({&silhouette, &frame});
            button.AddListener([&selection, i] { selection.Select(i); });
        }
    }
    // The zoomed card lies over the whole almanac.
    zoomVeil.SetParent(&almanac, false);
    screen.WireAlmanac(refs);
    return almanac;
}

}  // namespace roost

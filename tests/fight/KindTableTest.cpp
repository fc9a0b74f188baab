// The kind table against what a player meets of each kind, written out here on its own: the match's
// critical panel, the arcade's critical panel, sound and intro portrait, the almanac's place, card, rarity
// and lock, the saved file and the damage number. Two rows swapped, a value in the wrong row or an index off
// by one shows as a kind meeting another kind's things.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arcade/AlmanacSilouhetteScript.h"
#include "arcade/ArcadeStage.h"
#include "betting/MatchFixture.h"
#include "engine/Ui.h"
#include "fight/Chicken.h"
#include "saved/SaveNames.h"

namespace roost::test {
namespace {

struct Expected {
    RoosterKind kind;
    const char* tag;
    const char* name;  // the match's buttons and panel, the almanac's button and card
    const char* art;
    const char* stem;  // the saved file's stem; null for a kind every player has
    const char* card;
    const char* rarityKey;
    const char* arcadePanel;
    const char* arcadeSound;
    const char* portrait;  // the intro portrait's animator
    engine::Color number;
};
const Expected kExpected[] = {
    {RoosterKind::Black,
     "BlackRooster",
     "Black",
     "black",
     nullptr,
     "portrait_black",
     "arcade.rarity.common",
     "CritPanel_Default",
     "crit_sting",
     "CritPanel_Default",
     {255, 255, 255, 1}},
    {RoosterKind::White,
     "WhiteRooster",
     "White",
     "white",
     nullptr,
     "portrait_white",
     "arcade.rarity.common",
     "CritPanel_Default",
     "crit_sting",
     "CritPanel_White",
     {255, 255, 255, 1}},
    {RoosterKind::Peklat,
     "PeklatRooster",
     "Peklat",
     "peklat",
     "PeklatAttack",
     "PeklatAttack",
     "arcade.rarity.rare",
     "CritPanel_Peklat",
     "crow_1",
     "CritPanel_Peklat",
     {255, 140, 0, 1}},
    {RoosterKind::Ginaw,
     "GinawRooster",
     "Ginaw",
     "ginaw",
     "GinawAttack",
     "GinawAttack",
     "arcade.rarity.rare",
     "CritPanel_Ginaw",
     "crow_2",
     "CritPanel_Ginaw",
     {0, 199, 255, 1}},
    {RoosterKind::Yare,
     "YareRooster",
     "Yare",
     "yare",
     "JotaroAttack",
     "JotaroAttack",
     "arcade.rarity.legendary",
     "CritPanel_Yare",
     "crow_3",
     "CritPanel_Yare",
     {180, 0, 245, 1}},
};

// The critical panels under `parent` (children named CritPanel_...), and which of them shows.
struct Panels {
    int count = 0;
    std::vector<const engine::GameObject*> shown;
};
Panels CriticalPanels(const engine::GameObject& parent) {
    Panels panels;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const engine::GameObject& child = *parent.GetChild(i);
        if (child.name.rfind("CritPanel_", 0) != 0) continue;
        ++panels.count;
        if (child.ActiveSelf()) panels.shown.push_back(&child);
    }
    return panels;
}

std::string SpriteName(const engine::GameObject& o) {
    auto* image = o.GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name : std::string();
}

TEST(KindTable, TagsFilesAndNumbersNameEachKind) {
    for (const Expected& e : kExpected) {
        EXPECT_EQ(KindOfTag(e.tag), e.kind) << e.tag;
        EXPECT_EQ(DamageNumberColourOfTag(e.tag), e.number) << e.tag;
        if (!e.stem) {
            EXPECT_EQ(RowOf(e.kind).stem, nullptr) << e.tag;
            continue;
        }
        // The saved files keep their own list of the stems: it must name the same kind.
        EXPECT_EQ(stem::TagOf(e.stem), e.tag);
        const KindRow* row = RowOfStem(e.stem);
        ASSERT_NE(row, nullptr) << e.stem;
        EXPECT_EQ(row->kind, e.kind) << e.stem;
    }
}

TEST(KindTable, TheMatchShowsEachKindsOwnCriticalPanel) {
    for (const Expected& e : kExpected) {
        MatchScene m;
        m.gm->gState = e.kind;  // as the striking rooster sets it
        m.gm->StartRoutine(m.gm->CriticalAttackPanelDelay());
        Panels panels = CriticalPanels(m.Find("CritPanelObj"));
        EXPECT_EQ(panels.count, 5);  // one for each kind
        ASSERT_EQ(panels.shown.size(), 1u) << e.name;
        EXPECT_EQ(panels.shown[0]->name, std::string("CritPanel_") + e.name);
        EXPECT_EQ(SpriteName(*panels.shown[0]), std::string("critpanel_") + e.art);
    }
}

TEST(KindTable, TheArcadeShowsEachKindsPanelSoundAndPortrait) {
    for (const Expected& e : kExpected) {
        ArcadeStage stage;
        stage.Load();
        ASSERT_TRUE(stage.gm->IntroController(e.kind)) << e.name;
        EXPECT_EQ(stage.gm->IntroController(e.kind)->name, e.portrait);
        stage.gm->gameObject().StartRoutine(stage.gm->CriticalPanelDelay(e.kind));
        Panels panels = CriticalPanels(stage.Obj("MainCritPanel"));
        EXPECT_EQ(panels.count, 4);  // the shared panel and one for each named kind
        ASSERT_EQ(panels.shown.size(), 1u) << e.name;
        EXPECT_EQ(panels.shown[0]->name, e.arcadePanel);
        EXPECT_TRUE(stage.Played(e.arcadeSound)) << e.name;
    }
}

TEST(KindTable, TheAlmanacShowsEachKindInItsPlaceWithItsCardRarityAndLock) {
    TempDir dir;
    engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
    rt.log.echoToStderr = false;
    RegisterScenes(rt.scenes);
    PrepareRuntime(rt);
    ASSERT_TRUE(rt.storage.WriteText("GinawAttack.json", "{}"));  // one won rooster: the others stay locked
    rt.scenes.LoadNow("SampleScene");
    rt.Step();
    auto find = [&](const std::string& name) -> engine::GameObject& {
        engine::GameObject* o = rt.scenes.ActiveScene()->Find(name, false);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    };
    find("AlmanacPanel").SetActive(true);
    rt.Step();
    float lastX = -1e9f;
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const Expected& e = kExpected[i];
        engine::GameObject& picture = *find("CharacterBgPanel").GetChild(i);
        EXPECT_EQ(picture.name, e.name);
        EXPECT_EQ(SpriteName(picture), std::string("rooster_") + e.art);
        engine::GameObject& card = *find("CardBgPanel").GetChild(i);
        EXPECT_EQ(card.name, std::string(e.name) + "Card");
        EXPECT_EQ(SpriteName(card), e.card);

        // The buttons run left to right in the table's order; owned are the kinds without a file and the
        // one whose file is there.
        engine::GameObject& button = find(std::string(e.name) + "Button");
        const float x = button.GetComponent<engine::RectTransform>()->CanvasRect().x;
        EXPECT_GT(x, lastX) << e.name;
        lastX = x;
        const bool owned = !e.stem || std::string(e.stem) == "GinawAttack";
        EXPECT_EQ(button.GetComponent<AlmanacSilouhetteScript>()->buttonTypeLock,
                  owned ? AlmanacSilouhetteScript::ButtonTypeLock::Unlocked
                        : AlmanacSilouhetteScript::ButtonTypeLock::Locked)
            << e.name;

        // The zoomed card names the kind's rarity.
        card.SetActive(true);
        card.GetComponent<engine::Button>()->Click();
        rt.Step();
        EXPECT_EQ(find("RarityText").GetComponent<engine::Label>()->text, rt.text.Get(e.rarityKey)) << e.name;
        find("CloseButton").GetComponent<engine::Button>()->Click();
        rt.Step();
    }
}

}  // namespace
}  // namespace roost::test

// The almanac's handlers on the real title screen: what the chosen rooster's picture and card show, and the
// zoomed card's rarity colours.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "arcade/AlmanacSilouhetteScript.h"
#include "arcade/ArcadeModeButtonScript.h"
#include "engine/Runtime.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

// Drives the almanac through the handlers its buttons call and reads the outcome back from the
// scene's objects. For each test a fresh runtime over its own temporary directory loads
// SampleScene and opens the almanac panel, so a rooster counts as owned only if the test writes
// its file. Some handlers sit on the rooster buttons and others on the panel itself, but both
// change the same picture and card panels. Objects are looked up by name at each use, so no
// reference is kept from one step to the next.
class AlmanacHandlers : public ::testing::Test {
protected:
    test::TempDir dir;
    std::optional<engine::Runtime> rt;
    void SetUp() override {
        rt.emplace(GameConfig(dir.str(), 1, 8192));
        rt->log.echoToStderr = false;
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        rt->scenes.LoadNow("SampleScene");
        rt->Step();
        Obj("AlmanacPanel").SetActive(true);
        rt->Step();
    }
    engine::GameObject& Obj(const char* name) {
        // The lookup has to reach inactive objects too: the reopening test fetches AlmanacPanel
        // again right after switching it off.
        engine::GameObject* o = rt->scenes.ActiveScene()->Find(name, false);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    ArcadeModeButtonScript& Screen() { return *Obj("AlmanacPanel").GetComponent<ArcadeModeButtonScript>(); }
    AlmanacSilouhetteScript& Silhouette(const char* button) {
        return *Obj(button).GetComponent<AlmanacSilouhetteScript>();
    }
    int ActiveChildren(const char* panel) {
        int n = 0;
        // Adds one for each direct child whose own flag is on, whatever the state of the panel
        // above it.
        for (std::size_t i = 0; i < Obj(panel).ChildCount(); ++i) n += Obj(panel).GetChild(i)->ActiveSelf();
        return n;
    }
};

TEST_F(AlmanacHandlers, ReopeningTheAlmanacShowsOwnershipAsItIsNow) {
    // An empty JSON object is enough, as the lock is expected to open on the file being there.
    ASSERT_TRUE(rt->storage.WriteText("GinawAttack.json", "{}"));
    Obj("AlmanacPanel").SetActive(false);
    Obj("AlmanacPanel").SetActive(true);
    rt->Step();
    EXPECT_EQ(Silhouette("GinawButton").buttonTypeLock, AlmanacSilouhetteScript::ButtonTypeLock::Unlocked);
    ASSERT_TRUE(rt->storage.Delete("GinawAttack.json"));  // as the delete-save button does
    Obj("AlmanacPanel").SetActive(false);
    Obj("AlmanacPanel").SetActive(true);
    rt->Step();
    EXPECT_EQ(Silhouette("GinawButton").buttonTypeLock, AlmanacSilouhetteScript::ButtonTypeLock::Locked);
}

TEST_F(AlmanacHandlers, RarityColoursThePanelAndEveryText) {
    // Legendary has to stay last: the loop over wrong words below expects the yellow it leaves
    // behind.
    struct Case {
        const char* rareType;
        engine::Color panel, text;
    } cases[] = {{"Common", ArcadeModeButtonScript::kGrey, {1, 1, 1, 1}},
                 {"Rare", ArcadeModeButtonScript::kRarePurple, {1, 1, 1, 1}},
                 {"Legendary", ArcadeModeButtonScript::kYellow, {0, 0, 0, 1}}};
    ArcadeModeButtonScript& s = Screen();
    for (const Case& c : cases) {
        s.RarityType(c.rareType);
        EXPECT_EQ(s.almanacRefs().CardZoominPanel->GetComponent<engine::Image>()->color, c.panel)
            << c.rareType;
        for (engine::Label* label : s.almanacRefs().CardZoominTexts)
            EXPECT_EQ(label->color, c.text) << c.rareType;
    }
    // Anything but the exact word leaves the last colours.
    for (const char* other : {"rare", "Legendary ", ""}) {
        s.RarityType(other);
        EXPECT_EQ(s.almanacRefs().CardZoominPanel->GetComponent<engine::Image>()->color,
                  ArcadeModeButtonScript::kYellow);
    }
}

TEST_F(AlmanacHandlers, OneRoosterShowsAtATimeAndOutOfRangeShowsNone) {
    // Owned (Black is everyone's) then locked (Yare without its file): the earlier card does not stay behind.
    Silhouette("BlackButton").ButtonLockIdentifier(0);
    Silhouette("YareButton").ButtonLockIdentifier(4);
    EXPECT_EQ(ActiveChildren("CharacterBgPanel"), 1);
    EXPECT_EQ(ActiveChildren("CardBgPanel"), 1);
    EXPECT_TRUE(Obj("YareCard").ActiveSelf());
    EXPECT_EQ(Obj("CharacterBgPanel").GetChild(4)->GetComponent<engine::Image>()->color,
              AlmanacSilouhetteScript::kBlack);
    EXPECT_FALSE(Obj("YareCard").GetComponent<engine::Button>()->interactable);

    // The first index past each end of 0 to 4. At -1 Yare is still showing, so the call has to
    // clear both panels; 5 then starts with nothing shown.
    for (int outside : {-1, 5}) {
        Silhouette("BlackButton").ButtonLockIdentifier(outside);
        EXPECT_EQ(ActiveChildren("CharacterBgPanel"), 0);
        EXPECT_EQ(ActiveChildren("CardBgPanel"), 0);
    }
}

TEST_F(AlmanacHandlers, LoadRoosterImageNamesTheRoosterAndKeepsOnlyItsCard) {
    Silhouette("GinawButton").ButtonLockIdentifier(3);
    ArcadeModeButtonScript& s = Screen();
    // Marks the end of the log, so that only a line written by the call below can satisfy the
    // check for "Activated".
    const std::size_t before = rt->log.Lines().size();
    s.AlmanacLoadRoosterImage(3);
    EXPECT_EQ(s.almanacRefs().roosterNameText->text, "Ginaw");
    EXPECT_TRUE(rt->log.Contains("Activated", before));
    EXPECT_EQ(ActiveChildren("CardBgPanel"), 1);
    s.AlmanacBGStoryText("");
    EXPECT_EQ(s.almanacRefs().bgStoryText->text, "");
}

}  // namespace
}  // namespace roost

// Rooster buttons read ownership from the files on their start step; the menu's name label takes the rarity's
// colour. Built by hand in a bare scene so each case shows the object shape the behaviours rely on.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "arcade/ArcadeButton.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace roost {
namespace {

// A button object: child 0 the picture, child 1 the lock.
engine::GameObject& RoosterButtonObject(engine::Scene& scene) {
    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    auto& o = engine::MakeWidget(canvas, "Rooster", {});
    o.AddComponent<engine::Button>();
    engine::MakeImage(o, "Picture", {});
    engine::MakeWidget(o, "Lock", {});
    return o;
}

struct OwnershipCase {
    std::optional<RoosterKind> kind;  // none: an enemy button, ButtonScript's gold record
    const char* file;                 // file written before the start step; null for none
    bool owned;
};
void PrintTo(const OwnershipCase& c, std::ostream* os) {
    *os << (c.kind ? TagOf(*c.kind) : "no kind") << " with " << (c.file ? c.file : "no file");
}

class ScreenButtons : public ::testing::TestWithParam<OwnershipCase> {};

TEST_P(ScreenButtons, ArcadeButtonShowsOwnershipByFile) {
    const OwnershipCase c = GetParam();
    test::Headless h;
    if (c.file) {
        ASSERT_TRUE(h.rt->storage.WriteText(c.file, "{}"));
    }
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ArcadeButton>().kind = c.kind;
    h.rt->Step();
    EXPECT_EQ(o.GetComponent<engine::Button>()->interactable, c.owned);
    EXPECT_EQ(o.GetChild(1)->ActiveSelf(), !c.owned);
    EXPECT_FLOAT_EQ(o.GetChild(0)->GetComponent<engine::Image>()->color.a, c.owned ? 1.0f : 0.5f);
}

// ButtonScript tests the same files, and the gold record for no kind.
TEST_P(ScreenButtons, ButtonScriptShowsOwnershipByFile) {
    OwnershipCase c = GetParam();
    test::Headless h;
    if (!c.kind) c.owned = c.file && std::string(c.file) == "SaveData.json";
    if (c.file) {
        ASSERT_TRUE(h.rt->storage.WriteText(c.file, "{}"));
    }
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ButtonScript>().kind = c.kind;
    h.rt->Step();
    EXPECT_EQ(o.GetComponent<engine::Button>()->interactable, c.owned);
    EXPECT_EQ(o.GetChild(1)->ActiveSelf(), !c.owned);
}

INSTANTIATE_TEST_SUITE_P(Files, ScreenButtons,
                         ::testing::Values(OwnershipCase{RoosterKind::Peklat, "PeklatAttack.json", true},
                                           OwnershipCase{RoosterKind::Peklat, "GinawAttack.json", false},
                                           OwnershipCase{RoosterKind::Ginaw, "GinawAttack.json", true},
                                           OwnershipCase{RoosterKind::Yare, "JotaroAttack.json", true},
                                           OwnershipCase{RoosterKind::Yare, "YareAttack.json", false},
                                           OwnershipCase{RoosterKind::Yare, nullptr, false},
                                           // An enemy button starts locked whatever files exist.
                                           OwnershipCase{std::nullopt, "SaveData.json", false}));

TEST(ScreenEnemyButton, MirrorsTheLadderInTheSameFrame) {
    test::Headless h;
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ArcadeButton>().kind = std::nullopt;
    h.rt->Step();
    ASSERT_TRUE(o.GetChild(1)->ActiveSelf());
    o.GetComponent<engine::Button>()->interactable = true;  // the ladder opens it
    h.rt->Step();
    EXPECT_FALSE(o.GetChild(1)->ActiveSelf());
    EXPECT_FLOAT_EQ(o.GetChild(0)->GetComponent<engine::Image>()->color.a, 1.0f);
}

TEST(ScreenButtonName, RarityColourByType) {
    struct Case {
        std::optional<RoosterKind> kind;
        const char* name;
        engine::Color color;
    } cases[] = {{RoosterKind::Ginaw, "Ginaw", ButtonScript::kMagenta},
                 {RoosterKind::Peklat, "Peklat", ButtonScript::kMagenta},
                 {RoosterKind::Yare, "Yare", ButtonScript::kYellow},
                 {std::nullopt, "Gold", engine::Color{1, 1, 1, 1}}};
    for (const Case& c : cases) {
        test::Headless h;
        auto& o = RoosterButtonObject(h.scene());
        auto& script = o.AddComponent<ButtonScript>();
        script.kind = c.kind;
        script.roosterNameText = &engine::MakeLabel(o, "Name", {.color = {0.2f, 0.2f, 0.2f, 1}});
        script.RoosterNameIdentifier(c.name);
        EXPECT_EQ(script.roosterNameText->text, std::string(c.name) + " Rooster");
        EXPECT_EQ(script.roosterNameText->color, c.color) << c.name;
    }
}

}  // namespace
}  // namespace roost

// Rooster buttons read ownership from the files on their start step; the menu's name label takes the rarity's
// colour. Built by hand in a bare scene so each case shows the object shape the behaviours rely on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "arcade/ArcadeButton.h"
#include "arcade/ButtonScript.h"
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
    int type;          // ArcadeButton::ButtonType / ButtonScript::ButtonType value
    const char* file;  // file written before the start step; null for none
    bool owned;
};
void PrintTo(const OwnershipCase& c, std::ostream* os) {
    *os << "type " << c.type << " with " << (c.file ? c.file : "no file");
}

class ScreenButtons : public ::testing::TestWithParam<OwnershipCase> {};

TEST_P(ScreenButtons, ArcadeButtonShowsOwnershipByFile) {
    const OwnershipCase c = GetParam();
    test::Headless h;
    if (c.file) {
        ASSERT_TRUE(h.rt->storage.WriteText(c.file, "{}"));
    }
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ArcadeButton>().buttonType = static_cast<ArcadeButton::ButtonType>(c.type);
    h.rt->Step();
    EXPECT_EQ(o.GetComponent<engine::Button>()->interactable, c.owned);
    EXPECT_EQ(o.GetChild(1)->ActiveSelf(), !c.owned);
    EXPECT_FLOAT_EQ(o.GetChild(0)->GetComponent<engine::Image>()->color.a, c.owned ? 1.0f : 0.5f);
}

// ButtonScript tests the same files, and the gold record for None (type 3).
TEST_P(ScreenButtons, ButtonScriptShowsOwnershipByFile) {
    OwnershipCase c = GetParam();
    test::Headless h;
    if (c.type == 3) c.owned = c.file && std::string(c.file) == "SaveData.json";
    if (c.file) {
        ASSERT_TRUE(h.rt->storage.WriteText(c.file, "{}"));
    }
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ButtonScript>().buttonType = static_cast<ButtonScript::ButtonType>(c.type);
    h.rt->Step();
    EXPECT_EQ(o.GetComponent<engine::Button>()->interactable, c.owned);
    EXPECT_EQ(o.GetChild(1)->ActiveSelf(), !c.owned);
}

INSTANTIATE_TEST_SUITE_P(Files, ScreenButtons,
                         ::testing::Values(OwnershipCase{0, "PeklatAttack.json", true},
                                           OwnershipCase{0, "GinawAttack.json", false},
                                           OwnershipCase{1, "GinawAttack.json", true},
                                           OwnershipCase{2, "JotaroAttack.json", true},
                                           OwnershipCase{2, "YareAttack.json", false},
                                           OwnershipCase{2, nullptr, false},
                                           // An enemy button starts locked whatever files exist.
                                           OwnershipCase{3, "SaveData.json", false}));

TEST(ScreenEnemyButton, MirrorsTheLadderInTheSameFrame) {
    test::Headless h;
    auto& o = RoosterButtonObject(h.scene());
    o.AddComponent<ArcadeButton>().buttonType = ArcadeButton::ButtonType::EnemyButton;
    h.rt->Step();
    ASSERT_TRUE(o.GetChild(1)->ActiveSelf());
    o.GetComponent<engine::Button>()->interactable = true;  // the ladder opens it
    h.rt->Step();
    EXPECT_FALSE(o.GetChild(1)->ActiveSelf());
    EXPECT_FLOAT_EQ(o.GetChild(0)->GetComponent<engine::Image>()->color.a, 1.0f);
}

TEST(ScreenButtonName, RarityColourByType) {
    struct Case {
        ButtonScript::ButtonType type;
        const char* name;
        engine::Color color;
    } cases[] = {{ButtonScript::ButtonType::GinawButton, "Ginaw", ButtonScript::kMagenta},
                 {ButtonScript::ButtonType::PeklatButton, "Peklat", ButtonScript::kMagenta},
                 {ButtonScript::ButtonType::YareButton, "Yare", ButtonScript::kYellow},
                 {ButtonScript::ButtonType::None, "Gold", engine::Color{1, 1, 1, 1}}};
    for (const Case& c : cases) {
        test::Headless h;
        auto& o = RoosterButtonObject(h.scene());
        auto& script = o.AddComponent<ButtonScript>();
        script.buttonType = c.type;
        script.roosterNameText = &engine::MakeLabel(o, "Name", {.color = {0.2f, 0.2f, 0.2f, 1}});
        script.RoosterNameIdentifier(c.name);
        EXPECT_EQ(script.roosterNameText->text, std::string(c.name) + " Rooster");
        EXPECT_EQ(script.roosterNameText->color, c.color) << c.name;
    }
}

}  // namespace
}  // namespace roost

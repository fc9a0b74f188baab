// The menu's small dialogs hold their words and buttons without a hollow band between them.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

float Top(const engine::GameObject& o) {
    return o.GetComponent<engine::RectTransform>()->CanvasRect().y;
}
float Bottom(const engine::GameObject& o) {
    engine::Rect r = o.GetComponent<engine::RectTransform>()->CanvasRect();
    return r.y + r.h;
}

TEST(MenuDialogs, WordsSitCloseAboveTheButtons) {
    struct Case {
        std::string words;    // the lowest text of the dialog
        std::string buttons;  // a button of its bottom row
    };
    const Case cases[] = {
        {"MainMenu/QuitConfirm/ConfirmBox/Title", "MainMenu/QuitConfirm/ConfirmBox/YesButton"},
        {"MainMenu/DeleteConfirm/ConfirmBox/Body", "MainMenu/DeleteConfirm/ConfirmBox/YesButton"},
        {"MainMenu/SettingsSavedNotice/NoticeBox/NoticeText",
         "MainMenu/SettingsSavedNotice/NoticeBox/OkButton"},
    };
    ShellGame game;
    game.Load("SampleScene");
    for (const Case& c : cases) {
        float gap = Top(game.Get(c.buttons)) - Bottom(game.Get(c.words));
        EXPECT_GE(gap, 10.0f) << c.words;
        EXPECT_LE(gap, 60.0f) << c.words << " leaves " << gap << " units empty above its buttons";
    }
}

}  // namespace
}  // namespace roost::test

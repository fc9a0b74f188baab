// Keyboard and gamepad focus: the direction rule on its own, and the focus on a small screen driven by keys,
// as a player without a pointer drives it (a dimmed button is passed over, a dialog keeps the focus).
#include <gtest/gtest.h>

#include "engine/UiBuild.h"
#include "engine/UiFocus.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

// --- the direction rule ------------------------------------------------------------------------------------

TEST(FocusGeometry, NearestInThePressedDirection) {
    //   0 [top-left]        1 [top-right]
    //   2 [mid-left]  F     3 [mid-right]    4 [far right, in line]
    //                 5 [below, off to the left]     6 [below, in line]
    const Rect from{400, 300, 100, 80};
    const std::vector<Rect> rects = {
        {100, 100, 100, 80},   // 0
        {700, 100, 100, 80},   // 1
        {100, 300, 100, 80},   // 2
        {700, 290, 100, 80},   // 3: a little higher, but level
        {1100, 310, 100, 80},  // 4
        {200, 520, 100, 80},   // 5: closer below, but out of line
        {420, 640, 100, 80},   // 6: further below, in line
    };
    struct Case {
        NavDirection direction;
        int want;
    } cases[] = {
        {NavDirection::Left, 2},   // in line beats the closer corner 0
        {NavDirection::Right, 3},  // nearest of the two in line
        {NavDirection::Down, 6},   // in line beats the closer 5 off to the side
        {NavDirection::Up, 0},     // none in line: the nearest, ties to the earlier (0 and 1 are level)
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestInDirection(rects, from, c.direction), c.want) << static_cast<int>(c.direction);

    EXPECT_EQ(NearestInDirection({{100, 300, 100, 80}}, from, NavDirection::Right), -1);  // only behind
    EXPECT_EQ(NearestInDirection({{400, 300, 100, 80}}, from, NavDirection::Up), -1);     // only level
    EXPECT_EQ(NearestInDirection({}, from, NavDirection::Down), -1);
}

TEST(FocusGeometry, ReadingOrderIsRowsFromTheTopLeftToRight) {
    const std::vector<Rect> rects = {
        {600, 500, 100, 80},  // second row, right
        {600, 100, 100, 80},  // first row, right
        {100, 120, 100, 60},  // first row (its centre lies within the row's height), left
        {100, 500, 100, 80},  // second row, left
    };
    EXPECT_EQ(ReadingOrder(rects), (std::vector<int>{2, 1, 3, 0}));
}

// --- the focus on a screen ---------------------------------------------------------------------------------

// Left to right: Back, Play (the main action), Dimmed (not interactable), Shop; below them a slider; and a
// dialog with its veil over everything, closed until asked for.
struct FocusScreen {
    Headless h;
    std::vector<std::string> pressed;
    GameObject* dialog = nullptr;
    Slider* slider = nullptr;
    Dropdown* list = nullptr;

    FocusScreen() {
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        auto button = [&](GameObject& parent, const char* name, float x, float y, bool on = true) -> Button& {
            return MakeButton(parent, name,
                              {.rect = {.anchor = Anchor::TopLeft, .pos = {x, y}, .size = {200, 80}},
                               .text = name,
                               .interactable = on,
                               .onClick = [this, name] { pressed.push_back(name); }});
        };
        button(canvas, "Back", 40, 100);
        button(canvas, "Play", 300, 100).focusFirst = true;
        button(canvas, "Dimmed", 560, 100, false);
        button(canvas, "Shop", 820, 100);
        slider = &MakeSlider(
            canvas, "Volume",
            {.rect = {.anchor = Anchor::TopLeft, .pos = {300, 300}, .size = {400, 60}}, .value = 0.5f});
        list = &MakeDropdown(canvas, "Language",
                             {.rect = {.anchor = Anchor::TopLeft, .pos = {300, 420}, .size = {300, 70}},
                              .options = {"English", "Filipino"}});
        dialog = &MakePanel(canvas, "Veil",
                            {.color = {0, 0, 0, 0.6f}, .style = ImageStyle::Solid, .active = false});
        auto& box = MakePanel(*dialog, "Box", {.rect = {.anchor = Anchor::Center, .size = {600, 300}}});
        button(box, "Yes", 60, 180);
        button(box, "No", 340, 180);
        h.rt->Step();
    }
    void Key(engine::Key k, int times = 1) {
        for (int i = 0; i < times; ++i) {
            h.rt->input.PressKey(k);
            h.rt->Step();
        }
    }
    std::string Focus() {
        if (!h.rt->ui.FocusRing()) return "none";
        Selectable* s = h.rt->ui.Focused();
        return s ? s->gameObject().name : "none";
    }
};

TEST(Focus, TheFirstKeyShowsTheRingOnTheMainActionAndArrowsMoveItPastDimmedWidgets) {
    FocusScreen s;
    EXPECT_EQ(s.Focus(), "none");
    s.Key(Key::Right);  // shows the ring, does not move it yet
    EXPECT_EQ(s.Focus(), "Play");
    s.Key(Key::Right);
    EXPECT_EQ(s.Focus(), "Shop");  // Dimmed is passed over
    s.Key(Key::Right);
    EXPECT_EQ(s.Focus(), "Shop");  // nothing further right: it stays
    s.Key(Key::Left, 2);
    EXPECT_EQ(s.Focus(), "Back");
    s.Key(Key::Down);
    EXPECT_EQ(s.Focus(), "Volume");
    EXPECT_TRUE(s.pressed.empty());
}

TEST(Focus, TabGoesThroughEveryPressableWidgetInScreenOrderAndWraps) {
    FocusScreen s;
    s.Key(Key::Tab);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(s.Focus());
        s.Key(Key::Tab);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Play", "Shop", "Volume", "Language", "Back", "Play"}));
    s.Key(Key::BackTab, 2);
    EXPECT_EQ(s.Focus(), "Back");
}

TEST(Focus, EnterSpaceAndTheGamepadPressTheFocusedWidgetLikeATap) {
    FocusScreen s;
    s.Key(Key::Enter);  // a press shows the ring and presses at once
    s.Key(Key::Space);
    s.h.rt->input.PressPad(PadButton::A);
    s.h.rt->Step();
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Play", "Play", "Play"}));

    // Where the scene keeps Space for itself, Space presses nothing.
    s.h.scene().usesSpaceKey = true;
    s.Key(Key::Space);
    EXPECT_EQ(s.pressed.size(), 3u);
    EXPECT_TRUE(s.h.rt->input.GetKeyDown(Key::Space));  // and the scene still sees it
}

// A scene steered by the keys (a rooster walked by hand) has them to itself: no ring shows, nothing is
// pressed, and the scene still sees every key; the back key still goes back.
TEST(Focus, WhileTheKeysSteerTheyMoveAndPressNoWidget) {
    FocusScreen s;
    s.h.scene().keysSteer = true;
    for (Key k : {Key::Right, Key::Enter, Key::Space, Key::Tab}) {
        s.Key(k);
        EXPECT_TRUE(s.h.rt->input.GetKeyDown(k));
    }
    s.h.rt->input.PressPad(PadButton::A);
    s.h.rt->Step();
    EXPECT_FALSE(s.h.rt->ui.FocusVisible());
    EXPECT_TRUE(s.pressed.empty());
    s.h.scene().keysSteer = false;
    s.Key(Key::Enter);
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Play"}));
}

// What a key held down reads as: a press held until it is let go, a script's press for its own frame only,
// and nothing held once the window has lost the player's attention.
TEST(Input, AKeyIsHeldFromItsPressUntilItIsLetGo) {
    Headless h;
    Input& in = h.rt->input;
    in.PressKey(Key::A);
    in.HoldKey(Key::A, true);
    in.PressPad(PadButton::Left);
    h.rt->Step();
    EXPECT_TRUE(in.GetKey(Key::A));
    EXPECT_TRUE(in.GetPad(PadButton::Left));  // a press alone: its own frame
    h.rt->Step();
    EXPECT_TRUE(in.GetKey(Key::A));
    EXPECT_FALSE(in.GetKeyDown(Key::A));
    EXPECT_FALSE(in.GetPad(PadButton::Left));
    in.HoldKey(Key::A, false);
    EXPECT_FALSE(in.GetKey(Key::A));
    in.HoldKey(Key::D, true);
    in.HoldPad(PadButton::Right, true);
    h.rt->SetFocus(false);
    EXPECT_FALSE(in.GetKey(Key::D));
    EXPECT_FALSE(in.GetPad(PadButton::Right));
}

TEST(Focus, ADialogKeepsTheFocusInsideAndGivesItBackWhenItCloses) {
    FocusScreen s;
    s.Key(Key::Right, 2);
    ASSERT_EQ(s.Focus(), "Shop");
    s.dialog->SetActive(true);
    EXPECT_EQ(s.Focus(), "Yes");  // the dialog's first widget
    for (Key k : {Key::Up, Key::Left, Key::Down, Key::Tab, Key::Tab, Key::Tab}) {
        s.Key(k);
        EXPECT_TRUE(s.Focus() == "Yes" || s.Focus() == "No") << s.Focus();
    }
    s.Key(Key::Right);
    EXPECT_EQ(s.Focus(), "No");
    s.Key(Key::Enter);
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"No"}));
    s.dialog->SetActive(false);
    EXPECT_EQ(s.Focus(), "Shop");  // back where the player was
}

TEST(Focus, APressedButtonRestingDimmedKeepsTheFocusForAMomentOnly) {
    FocusScreen s;
    Button& shop = *s.h.rt->Find("Shop")->GetComponent<Button>();
    Button& play = *s.h.rt->Find("Play")->GetComponent<Button>();
    s.Key(Key::Right, 2);
    ASSERT_EQ(s.Focus(), "Shop");

    // A short rest: the ring stays on it (the dimmed Play next to it is passed over), keys go on from it.
    play.interactable = shop.interactable = false;
    s.h.rt->Step();
    EXPECT_EQ(s.Focus(), "Shop");
    s.Key(Key::Enter);
    EXPECT_TRUE(s.pressed.empty());
    s.Key(Key::Left);
    EXPECT_EQ(s.Focus(), "Back");

    // A long one: the focus does not wait on it for ever, and comes back when it can be pressed again.
    play.interactable = shop.interactable = true;
    s.Key(Key::Right);
    EXPECT_EQ(s.Focus(), "Play");
    s.Key(Key::Right);
    ASSERT_EQ(s.Focus(), "Shop");
    play.interactable = shop.interactable = false;
    s.h.rt->StepSeconds(1.5);
    EXPECT_EQ(s.Focus(), "none");
    shop.interactable = true;
    s.h.rt->Step();
    EXPECT_EQ(s.Focus(), "Shop");
}

TEST(Focus, SlidersMoveWithLeftAndRightAndListsOpenAndPickWithTheSameKeys) {
    FocusScreen s;
    s.Key(Key::Down);
    s.Key(Key::Down);
    ASSERT_EQ(s.Focus(), "Volume");
    s.Key(Key::Right, 3);
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.8f);
    s.Key(Key::Left, 9);  // held at the end
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.0f);

    s.Key(Key::Down);
    ASSERT_EQ(s.Focus(), "Language");
    s.Key(Key::Enter);
    EXPECT_TRUE(s.list->expanded);
    s.Key(Key::Down);
    s.Key(Key::Enter);
    EXPECT_FALSE(s.list->expanded);
    EXPECT_EQ(s.list->Value(), 1);

    // Escape closes an open list without a change, and the scene does not also see it as "back".
    s.Key(Key::Enter);
    s.Key(Key::Up);
    s.Key(Key::Escape);
    EXPECT_FALSE(s.list->expanded);
    EXPECT_EQ(s.list->Value(), 1);
    EXPECT_FALSE(s.h.rt->input.GetKeyDown(Key::Escape));
    s.h.rt->input.PressPad(PadButton::B);  // a gamepad's B is the back key
    s.h.rt->Step();
    EXPECT_TRUE(s.h.rt->input.GetKeyDown(Key::Back));
}

TEST(Focus, ATouchHidesTheRingAndTheNextKeyGoesOnFromTheWidgetTouched) {
    FocusScreen s;
    s.Key(Key::Down);
    ASSERT_NE(s.Focus(), "none");
    Rect back = s.h.rt->Find("Back")->GetComponent<RectTransform>()->CanvasRect();
    s.h.rt->input.Click(back.Center());
    s.h.rt->Step();
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"Back"}));
    EXPECT_EQ(s.Focus(), "none");
    s.Key(Key::Right);
    EXPECT_EQ(s.Focus(), "Back");
}

// Two panels side by side, as in a pick screen: the player's rooster over its Upgrade button, and a ladder of
// four rungs whose column starts under the wide rooster card, so by distance alone the rungs lie nearer below
// the rooster than Upgrade does. Start stands below both, in neither; Side sits in a holder as large as the
// screen (a step's own buttons), which is no panel.
TEST(Focus, ArrowsMoveWithinThePanelFirstAndLeaveItOnlyAtItsEdge) {
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    auto at = [](float x, float y, float w, float hgt) {
        return RectDef{.anchor = Anchor::TopLeft, .pos = {x, y}, .size = {w, hgt}};
    };
    auto button = [&](GameObject& parent, const std::string& name, RectDef rect) {
        MakeButton(parent, name, {.rect = rect, .text = name});
    };
    auto& mine = MakePanel(canvas, "Mine", {.rect = at(0, 0, 500, 620)});
    button(mine, "Rooster", at(40, 100, 440, 200));
    button(mine, "Upgrade", at(40, 500, 300, 80));
    auto& ladder = MakePanel(canvas, "Ladder", {.rect = at(460, 0, 240, 600)});
    for (int i = 0; i < 4; ++i)
        button(ladder, "Rung" + std::to_string(i + 1), at(0, 100 + 130.0f * static_cast<float>(i), 200, 100));
    button(canvas, "Start", at(480, 640, 200, 60));
    auto& step = MakeWidget(canvas, "Step", {.anchor = Anchor::Stretch, .size = {0, 0}});
    button(step, "Side", at(960, 100, 200, 80));
    h.rt->Step();

    struct Case {
        const char* from;
        Key key;
        const char* want;
    } cases[] = {
        {"Rooster", Key::Down, "Upgrade"},  // in its own panel, past the nearer rungs
        {"Upgrade", Key::Up, "Rooster"},
        {"Rooster", Key::Right, "Rung1"},  // nothing that way in the panel: out at its edge, the nearest
        {"Rung2", Key::Down, "Rung3"},
        {"Rung4", Key::Down, "Start"},  // the ladder's bottom edge: on to the button outside both
        {"Rung1", Key::Left, "Rooster"},
        {"Upgrade", Key::Down, "Start"},  // out of the panel at its bottom edge
        {"Rung3", Key::Right, "Side"},    // out of the ladder at its right edge
        {"Side", Key::Left, "Rung1"},     // the screen-wide holder is no edge to stop at
        {"Rooster", Key::Up, "Rooster"},  // nothing beyond the panel's top: it stays
        {"Start", Key::Down, "Start"},
    };
    auto focused = [&] { return h.rt->ui.Focused()->gameObject().name; };
    h.rt->ui.SetFocus(h.rt->Find("Rooster")->GetComponent<Button>());
    h.rt->input.PressKey(Key::Tab);  // the first key shows the ring
    h.rt->Step();
    for (const Case& c : cases) {
        h.rt->ui.SetFocus(h.rt->Find(c.from)->GetComponent<Button>());
        h.rt->input.PressKey(c.key);
        h.rt->Step();
        EXPECT_EQ(focused(), c.want) << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST(Focus, BackDuringAnAdvertIsTheAdvertsAndClosesItOnlyOnceItHasRun) {
    FocusScreen s;
    SimulatedAds& ads = s.h.rt->ads;
    ads.Initialize("1234567", true);
    ads.SetReady("GoldAds", true);
    ads.waitForClose = true;  // as in a window: a finished advert waits for the player
    std::vector<ShowResult> results;
    ads.Show("GoldAds", [&](ShowResult r) { results.push_back(r); });
    s.h.rt->Step();
    for (Key back : {Key::Escape, Key::Back}) {
        s.h.rt->input.PressKey(back);
        s.h.rt->Step();
        EXPECT_FALSE(s.h.rt->input.GetKeyDown(back)) << "the screen under the advert saw the key";
    }
    EXPECT_TRUE(ads.Current()) << "Back before the end skipped the advert and its reward";
    for (int i = 0; i < static_cast<int>(SimulatedAds::kAdSeconds * 60) + 30; ++i) s.h.rt->Step();
    ASSERT_TRUE(ads.Current());
    s.Key(Key::Escape);
    EXPECT_FALSE(ads.Current());
    s.h.rt->Step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_TRUE(s.pressed.empty());
}

}  // namespace
}  // namespace engine

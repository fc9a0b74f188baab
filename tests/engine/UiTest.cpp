// Widgets: anchored layout on the 720-high canvas, and presses routed to the topmost widget, the same path a
// finger takes.
#include <gtest/gtest.h>

#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

TEST(Ui, AnchorsPlaceRectanglesOnEveryAspect) {
    struct Case {
        RectDef def;
        float aspect;
        Rect want;
    } cases[] = {
        {{.anchor = Anchor::TopLeft, .pos = {10, 20}, .size = {100, 50}}, 16.f / 9, {10, 20, 100, 50}},
        {{.anchor = Anchor::TopRight, .pos = {-10, 20}, .size = {100, 50}}, 16.f / 9, {1170, 20, 100, 50}},
        // 21:9 is a phone with a notch: what is held to a side keeps 48 units clear of it.
        {{.anchor = Anchor::TopRight, .pos = {-10, 20}, .size = {100, 50}}, 21.f / 9, {1522, 20, 100, 50}},
        {{.anchor = Anchor::Center, .size = {200, 100}}, 16.f / 9, {540, 310, 200, 100}},
        {{.anchor = Anchor::Bottom, .pos = {0, -40}, .size = {200, 80}}, 16.f / 9, {540, 600, 200, 80}},
        {{.anchor = Anchor::Stretch, .size = {-40, -40}}, 21.f / 9, {20, 20, 1640, 680}},
        {{.anchor = Anchor::StretchTop, .size = {0, 90}}, 16.f / 9, {0, 0, 1280, 90}},
        // A backdrop that covers: as it is while it covers, grown about its centre, shape kept, beyond.
        {{.size = {1680, 720}, .cover = true}, 16.f / 9, {-200, 0, 1680, 720}},
        {{.size = {1680, 720}, .cover = true}, 21.f / 9, {0, 0, 1680, 720}},
        {{.size = {1680, 720}, .cover = true}, 2.5f, {0, -25.7f, 1800, 771.4f}},
        {{.size = {400, 400}, .cover = true}, 4.f / 3, {0, -120, 960, 960}},
    };
    for (auto& c : cases) {
        Headless h;
        h.rt->ui.SetScreenAspect(c.aspect);
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        auto& w = MakeWidget(canvas, "w", c.def);
        Rect r = w.GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(r.x, c.want.x, 0.5f);
        EXPECT_NEAR(r.y, c.want.y, 0.5f);
        EXPECT_NEAR(r.w, c.want.w, 0.5f);
        EXPECT_NEAR(r.h, c.want.h, 0.5f);
    }
}

// A rectangle that follows its parent's width stops at its bounds: a side panel takes the room beside the
// ring, but never less than its contents need nor more than they can use. Its least width may grow with the
// player's text size, where the parent leaves it no more.
TEST(Ui, ASizeThatFollowsTheParentStaysWithinItsBounds) {
    struct Case {
        float aspect;
        TextSize text;
        float wantWidth, wantX;
    } cases[] = {{4.f / 3, TextSize::Normal, 220, 16},  {16.f / 9, TextSize::Normal, 250, 16},
                 {21.f / 9, TextSize::Normal, 300, 64}, {4.f / 3, TextSize::Large, 240, 16},
                 {4.f / 3, TextSize::Larger, 260, 16},  {16.f / 9, TextSize::Large, 250, 16},
                 {16.f / 9, TextSize::Larger, 260, 16}, {21.f / 9, TextSize::Larger, 300, 64}};
    for (const Case& c : cases) {
        Headless h;
        h.rt->ui.SetScreenAspect(c.aspect);
        h.rt->access.textSize = c.text;
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        auto& w = MakeWidget(canvas, "w", {.anchor = Anchor::Left, .pos = {16, 0}, .size = {0, 400}});
        auto* rect = w.GetComponent<RectTransform>();
        rect->anchorMax.x = 0.5f;  // half the screen, less 390
        rect->sizeDelta.x = -390;
        rect->minSize.x = 220;
        rect->minGrowBy.x = 80;
        rect->maxSize.x = 300;
        Rect r = rect->CanvasRect();
        EXPECT_NEAR(r.w, c.wantWidth, 0.5f) << c.aspect << " " << TextSizeName(c.text);
        EXPECT_NEAR(r.x, c.wantX, 0.5f) << c.aspect;  // still placed by its pivot, clear of a notch
        EXPECT_NEAR(r.h, 400, 0.5f);
    }
}

// On a screen of 2:1 and wider (a phone with its camera in a notch or a hole at a short side) what is held to
// the left or right edge of the screen moves in, and a panel that takes a side's half narrows; what stretches
// across, what is placed from the centre and what is held to the side of a smaller panel stay where they are.
TEST(Ui, WidgetsHeldToTheScreensSidesKeepClearOfANotch) {
    struct Case {
        float aspect;
        Rect left, right, half, across, centred, inner;
    } cases[] = {
        {16.f / 9,
         {16, 16, 80, 80},
         {1184, 16, 80, 80},
         {16, 100, 624, 100},
         {0, 0, 1280, 720},
         {540, 310, 200, 100},
         {550, 320, 40, 40}},
        {20.f / 9,
         {64, 16, 80, 80},
         {1456, 16, 80, 80},
         {64, 100, 736, 100},
         {0, 0, 1600, 720},
         {700, 310, 200, 100},
         {710, 320, 40, 40}},
    };
    for (const Case& c : cases) {
        Headless h;
        h.rt->ui.SetScreenAspect(c.aspect);
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        auto& left =
            MakeWidget(canvas, "Left", {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {80, 80}});
        auto& right =
            MakeWidget(canvas, "Right", {.anchor = Anchor::TopRight, .pos = {-16, 16}, .size = {80, 80}});
        auto& half =
            MakeWidget(canvas, "Half", {.anchor = Anchor::TopLeft, .pos = {16, 100}, .size = {-16, 100}});
        auto* halfRect = half.GetComponent<RectTransform>();
        halfRect->anchorMax.x = 0.5f;
        auto& across = MakeWidget(canvas, "Across", {.anchor = Anchor::Stretch, .size = {0, 0}});
        auto& centred = MakeWidget(canvas, "Centred", {.size = {200, 100}});
        auto& inner =
            MakeWidget(centred, "Inner", {.anchor = Anchor::TopLeft, .pos = {10, 10}, .size = {40, 40}});
        const std::pair<GameObject*, Rect> want[] = {{&left, c.left},       {&right, c.right},
                                                     {&half, c.half},       {&across, c.across},
                                                     {&centred, c.centred}, {&inner, c.inner}};
        for (const auto& [o, r] : want) {
            Rect got = o->GetComponent<RectTransform>()->CanvasRect();
            EXPECT_NEAR(got.x, r.x, 0.5f) << o->name << " at " << c.aspect;
            EXPECT_NEAR(got.w, r.w, 0.5f) << o->name << " at " << c.aspect;
            EXPECT_NEAR(got.y, r.y, 0.5f) << o->name << " at " << c.aspect;
        }
    }
}

// While the banner shows, the game has the screen below its strip: the canvas is as wide as that part's
// shape, and a point on the screen lands on the canvas accordingly.
TEST(Ui, TheBannerStripIsOutsideTheCanvas) {
    Headless h;
    h.rt->ui.SetScreenAspect(4.f / 3);
    EXPECT_NEAR(h.rt->ui.CanvasSize().x, 960, 0.5f);
    EXPECT_NEAR(h.rt->ui.ScreenToCanvas({0.5f, 0.5f}).y, 360, 0.5f);
    h.rt->ads.SetBannerPosition(BannerPosition::TopCenter);
    h.rt->ads.ShowBanner("BannerAds");
    EXPECT_NEAR(h.rt->ui.CanvasSize().x, 1080, 0.5f);  // 960 x 640 of the screen's 960 x 720
    struct Case {
        Vec2 fraction;
        Vec2 want;
    } cases[] = {{{0, 80.f / 720}, {0, 0}},
                 {{1, 1}, {1080, 720}},
                 {{0.5f, 0.5f}, {540, 315}},
                 {{0.5f, 0}, {540, -90}}};
    for (const Case& c : cases) {
        Vec2 got = h.rt->ui.ScreenToCanvas(c.fraction);
        EXPECT_NEAR(got.x, c.want.x, 0.5f);
        EXPECT_NEAR(got.y, c.want.y, 0.5f);
    }
    h.rt->ads.HideBanner();
    EXPECT_NEAR(h.rt->ui.CanvasSize().x, 960, 0.5f);
}

struct Screen {
    Headless h;
    int clicks = 0;
    Button* button;
    GameObject* cover;
    Screen() {
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        button = &MakeButton(canvas, "Button",
                             {.rect = {.size = {200, 80}}, .text = "Go", .onClick = [this] { ++clicks; }});
        cover = &MakePanel(canvas, "Cover", {.rect = {.size = {100, 100}}, .active = false});
        h.rt->Step();
    }
    void Tap(Vec2 at) {
        h.rt->input.Click(at);
        h.rt->Step();
    }
};

TEST(Ui, PressesReachTheTopmostWidget) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> arrange;
        Vec2 at;
        int clicks;
    } cases[] = {
        {"on the button", [](Screen&) {}, {640, 360}, 1},
        {"beside it", [](Screen&) {}, {300, 360}, 0},
        {"not interactable", [](Screen& s) { s.button->interactable = false; }, {640, 360}, 0},
        {"covered by a later panel", [](Screen& s) { s.cover->SetActive(true); }, {640, 360}, 0},
        {"beside the cover", [](Screen& s) { s.cover->SetActive(true); }, {720, 360}, 1},
        {"inactive button", [](Screen& s) { s.button->gameObject().SetActive(false); }, {640, 360}, 0},
        {"label text does not block",
         [](Screen& s) { s.button->gameObject().GetChild(0)->GetComponent<Label>()->text = "x"; },
         {640, 360},
         1},
    };
    for (auto& c : cases) {
        Screen s;
        c.arrange(s);
        s.Tap(c.at);
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
    }
}

TEST(Ui, AReleaseAwayFromThePressedButtonDoesNotClick) {
    Screen s;
    s.h.rt->input.QueuePointer({PointerEvent::Kind::Down, {640, 360}});
    s.h.rt->input.QueuePointer({PointerEvent::Kind::Up, {100, 100}});
    s.h.rt->Step();
    EXPECT_EQ(s.clicks, 0);
}

TEST(Ui, ATappedButtonShowsPressedForAMomentOfRealTime) {
    Screen s;
    s.h.rt->SetTimeScale(0);  // a frozen ring does not hold the press look
    s.Tap({640, 360});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.button->pressedLook);
    s.h.rt->StepSeconds(0.05);
    EXPECT_TRUE(s.button->pressedLook);
    s.h.rt->StepSeconds(0.1);
    EXPECT_FALSE(s.button->pressedLook);
    // A press that slides off is no click, and nothing stays down.
    s.h.rt->input.QueuePointer({PointerEvent::Kind::Down, {640, 360}});
    s.h.rt->input.QueuePointer({PointerEvent::Kind::Up, {100, 100}});
    s.h.rt->Step();
    EXPECT_FALSE(s.button->pressedLook);
}

TEST(Ui, EveryButtonPressClicksAtTheInterfaceVolume) {
    Headless h([](Scene& s) {
        auto& canvas = MakeCanvas(s, "Canvas");
        MakeButton(canvas, "Go", {.rect = {.size = {200, 80}}});
        MakeButton(canvas, "Dimmed",
                   {.rect = {.anchor = Anchor::TopLeft, .size = {200, 80}}, .interactable = false});
    });
    h.rt->audio.uiVolume = 0.25f;
    h.rt->input.Click({640, 360});
    h.rt->Step();
    ASSERT_EQ(h.rt->audio.Played().size(), 1u);
    EXPECT_EQ(h.rt->audio.Played()[0].clip, "click");
    EXPECT_FLOAT_EQ(h.rt->audio.Played()[0].volume, 0.25f);
    h.rt->input.Click({100, 40});  // a dimmed button is silent, as it does nothing
    h.rt->Step();
    EXPECT_EQ(h.rt->audio.Played().size(), 1u);
}

TEST(Ui, SliderHoldsItsValueWithinTheRange) {
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    auto& slider =
        MakeSlider(canvas, "Volume", {.rect = {.size = {400, 48}}, .min = 0.2f, .max = 0.8f, .value = 0.5f});
    for (auto [in, want] :
         std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {2, 0.8f}, {-1, 0.2f}, {NAN, 0.2f}}) {
        slider.SetValue(in);
        EXPECT_FLOAT_EQ(slider.Value(), want) << in;
    }
    h.rt->input.Click({640 + 100, 360});  // three quarters along the bar
    h.rt->Step();
    EXPECT_NEAR(slider.Value(), 0.65f, 0.01f);
}

TEST(Ui, DropdownOpensAndPicks) {
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    auto& d = MakeDropdown(canvas, "Lang", {.rect = {.size = {300, 60}}, .options = {"English", "Filipino"}});
    int changes = 0;
    d.onValueChanged.push_back([&](int) { ++changes; });
    h.rt->input.Click({640, 360});
    h.rt->Step();
    ASSERT_TRUE(d.expanded);
    Vec2 second = d.OptionRect(1).Center();
    h.rt->input.Click(second);
    h.rt->Step();
    EXPECT_FALSE(d.expanded);
    EXPECT_EQ(d.Value(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(d.gameObject().FindChild("Label")->GetComponent<Label>()->text, "Filipino");
}

// Two fingers at once: a press belongs to the finger that began it, so a thumb resting elsewhere neither
// steals nor ends the other's tap, and a second finger on a button of its own takes over.
TEST(Ui, APressBelongsToTheFingerThatBeganIt) {
    using Kind = PointerEvent::Kind;
    struct Event {
        Kind kind;
        int finger;
        bool onButton;  // else on the bare canvas
    };
    struct Case {
        const char* story;
        std::vector<Event> events;
        int clicks;
    } cases[] = {
        {"thumb rests, other taps", {{Kind::Down, 1, false}, {Kind::Down, 2, true}, {Kind::Up, 2, true}}, 1},
        {"tap, thumb lands and lifts meanwhile",
         {{Kind::Down, 2, true}, {Kind::Down, 1, false}, {Kind::Up, 1, false}, {Kind::Up, 2, true}},
         1},
        {"another finger's lift over the button is not a tap",
         {{Kind::Down, 2, true}, {Kind::Up, 1, true}, {Kind::Up, 2, false}},
         0},
        {"mouse tap", {{Kind::Down, 0, true}, {Kind::Up, 0, true}}, 1},
    };
    for (const Case& c : cases) {
        Headless h;
        auto& canvas = MakeCanvas(h.scene(), "Canvas");
        int clicks = 0;
        MakeButton(canvas, "B",
                   {.rect = {.anchor = Anchor::TopLeft, .pos = {100, 100}, .size = {100, 100}},
                    .onClick = [&clicks] { ++clicks; }});
        for (const Event& e : c.events) {
            h.rt->input.QueuePointer({e.kind, e.onButton ? Vec2{150, 150} : Vec2{600, 500}, e.finger});
            h.rt->Step();
        }
        EXPECT_EQ(clicks, c.clicks) << c.story;
    }
}

}  // namespace

TEST(Ui, ADropdownNearTheBottomOpensUpwardAndPicksThere) {
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    auto& d = MakeDropdown(
        canvas, "Lang",
        {.rect = {.anchor = Anchor::Bottom, .pos = {0, -20}, .size = {300, 60}}, .options = {"A", "B", "C"}});
    const Rect box = d.gameObject().GetComponent<RectTransform>()->CanvasRect();
    ASSERT_FLOAT_EQ(box.y, 720 - 20 - 60);
    h.rt->input.Click(box.Center());
    h.rt->Step();
    ASSERT_TRUE(d.expanded);
    // No room for three entries below: they stand above the box, the last one just over it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.OptionRect(i), (Rect{box.x, box.y - 60.0f * static_cast<float>(3 - i), 300, 60})) << i;
    h.rt->input.Click({box.Center().x, box.y - 150});  // the middle of the top entry
    h.rt->Step();
    EXPECT_FALSE(d.expanded);
    EXPECT_EQ(d.Value(), 0);
    EXPECT_EQ(d.gameObject().FindChild("Label")->GetComponent<Label>()->text, "A");
}

}  // namespace engine

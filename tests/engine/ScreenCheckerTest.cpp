// The screen checker: a small screen with one fault of each kind, the lines it prints for them, and the same
// screen put right, which it passes. The faults are reached the way a player reaches them: some only after a
// press opens a panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ScreenChecker.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::TempDir;
using roost::test::TestConfig;

struct Faults {
    bool overlap = false, offscreen = false, overflow = false, small = false, untranslated = false,
         silent = false;
};

// A title, a button that opens a panel, and the panel; each fault is switched on by itself.
void BuildScreen(Scene& scene, Faults f) {
    auto& canvas = MakeCanvas(scene, "Canvas");
    MakeLabel(canvas, "Title",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {600, 60}},
               .text = "Roost",
               .key = f.untranslated ? "missing.key" : "title",
               .fontSize = 40});
    // A mark is no word: it needs no text table entry.
    MakeLabel(canvas, "Arrow",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 90}, .size = {60, 56}}, .text = "\u25BC"});
    auto& panel = MakePanel(canvas, "Panel", {.rect = {.size = {600, 400}}, .active = false});
    MakeButton(canvas, "Open",
               {.rect = {.anchor = Anchor::BottomLeft, .pos = {40, -40}, .size = {280, 80}},
                .key = "open",
                .onClick = [&panel] { panel.SetActive(true); }});
    MakeButton(
        canvas, "Other",
        {.rect = {.anchor = Anchor::BottomLeft, .pos = {f.overlap ? 200.f : 360.f, -40}, .size = {280, 80}},
         .key = "other"});
    // Inside the panel: only seen after Open is pressed.
    MakeLabel(panel, "Body",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 40}, .size = {f.overflow ? 120.f : 560.f, 40}},
               .text = f.overflow ? "A sentence far too long for its little box" : "Welcome",
               .fontSize = f.small ? 14 : 24});
    auto& close = MakeButton(
        panel, "Close",
        {.rect = {.anchor = Anchor::Bottom, .pos = {0, f.offscreen ? 200.f : -20.f}, .size = {200, 72}},
         .key = "close",
         .onClick = [&panel] { panel.SetActive(false); }});
    close.clickSound = !f.silent;
}

std::vector<ScreenProblem> Check(Faults f, std::vector<ScreenSize> sizes = {{1280, 720}}) {
    TempDir dir;
    ScreenChecker checker({.sizes = std::move(sizes), .settleFrames = 2});
    checker.Explore(
        [&]() {
            auto rt = std::make_unique<Runtime>(TestConfig(dir));
            rt->text.SetTable("en", {{"title", "Roost"},
                                     {"open", "Open"},
                                     {"other", "Other"},
                                     {"close", "Close"},
                                     {"welcome", "Welcome"},
                                     {"long", "A sentence far too long for its little box"}});
            rt->scenes.Register("Test", [f](Scene& s) { BuildScreen(s, f); });
            rt->scenes.LoadNow("Test");
            rt->Step();
            return rt;
        },
        "en");
    return checker.Problems();
}

std::string Lines(const std::vector<ScreenProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Line() + "\n";
    return all;
}

TEST(ScreenChecker, PassesAScreenThatFits) {
    auto problems = Check({}, {{960, 720}, {1280, 720}, {2400, 1080}});
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ScreenChecker, ReportsEachKindOfFaultWithItsObjectAndNumbers) {
    struct Case {
        Faults faults;
        std::string kind, path, detail;
    } cases[] = {
        {{.overlap = true}, "overlap", "Canvas/Open", "overlaps Canvas/Other by 120x80 units"},
        {{.offscreen = true},
         "offscreen",
         "Canvas/Panel/Close",
         "200x72 at (540,688) on a screen of 1280x720"},
        {{.overflow = true}, "overflow", "Canvas/Panel/Body", "in a box of 120x40 px"},
        {{.small = true}, "small-text", "Canvas/Panel/Body", "drawn at 14 units, below the floor of 20"},
        {{.untranslated = true}, "untranslated", "Canvas/Title", "key \"missing.key\" has no en text"},
        {{.silent = true}, "silent", "Canvas/Panel/Close", "a press plays no sound"},
    };
    for (const Case& c : cases) {
        auto problems = Check(c.faults);
        auto found = std::find_if(problems.begin(), problems.end(), [&](const ScreenProblem& p) {
            return p.kind == c.kind && p.path == c.path && p.detail.find(c.detail) != std::string::npos;
        });
        EXPECT_NE(found, problems.end()) << c.kind << " not reported; got:\n" << Lines(problems);
        if (found != problems.end()) {
            EXPECT_EQ(found->scene, "Test");
            EXPECT_NE(found->Line().find("Test " + c.path + ": " + c.kind + ": "), std::string::npos);
        }
    }
}

TEST(ScreenChecker, TellsWhereAFaultIsAndHowToReachIt) {
    auto problems = Check({.offscreen = true}, {{960, 720}});
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].where, "960x720 en after Canvas/Open");
}

TEST(ScreenChecker, AButtonUnderAPanelIsNoOverlap) {
    // The panel covers both bottom buttons when open; a hidden button cannot be pressed by mistake.
    auto problems = Check({});
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(), [](auto& p) { return p.kind == "overlap"; }))
        << Lines(problems);
}

}  // namespace
}  // namespace engine

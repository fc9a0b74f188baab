// The screen checker: a small screen with one fault of each kind, the lines it prints for them, and the same
// screen put right, which it passes. The faults are reached the way a player reaches them: some only after a
// press opens a panel. The screen put right keeps what must not count: labels on their own buttons and
// panels, a dialog over text behind its veil, a panel over the bare margin of a bird's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "devtools/ScreenChecker.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace engine {
namespace {

using devtools::ScreenChecker;
using devtools::ScreenProblem;
using devtools::ScreenSize;

using roost::test::TempDir;
using roost::test::TestConfig;

struct Faults {
    bool overlap = false, offscreen = false, overflow = false, small = false, untranslated = false,
         silent = false, covered = false, underPanel = false, bareSides = false, unmarkedName = false,
         pictureCovered = false, textOnBird = false, smallTarget = false, edgeText = false,
         cutoutButton = false;
};

// Pictures for the world: a bird painted only in the middle of its square sheet, and a backdrop painted
// all over, twice as wide as high.
struct Pictures {
    SpritePtr bird, backdrop;
};

Pictures WritePictures(const TempDir& dir) {
    auto write = [&](const char* name, const char* svg, Vec2 aspect) {
        std::string path = (dir.path() / name).string();
        std::ofstream(path) << svg;
        return std::make_shared<Sprite>(Sprite{.name = name, .path = path, .aspect = aspect});
    };
    return {write("bird.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                  R"(<rect x="3" width="4" height="10" fill="#c03020"/></svg>)",
                  {1, 1}),
            write("backdrop.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                  R"(<rect width="20" height="10" fill="#e0b070"/></svg>)",
                  {2, 1})};
}

// A title, a button that opens a dialog over a veil, the dialog, and a ring with a bird in front of a
// backdrop; each fault is switched on by itself.
void BuildScreen(Scene& scene, Faults f, const Pictures& pictures) {
    // The ring: a backdrop (40 world units wide covers any canvas, 16 leaves the sides bare) and a bird
    // with a body, standing in the middle.
    auto& backdrop = scene.CreateObject("Backdrop").AddComponent<SpriteRenderer>();
    backdrop.sprite = pictures.backdrop;
    backdrop.size = f.bareSides ? Vec2{16, 8} : Vec2{40, 20};
    backdrop.pivot = {0.5f, 0.5f};
    backdrop.sortingOrder = -10;
    GameObject& bird = scene.CreateObject("Bird");
    bird.localPosition = {0, -1, 0};
    bird.AddComponent<SpriteRenderer>().sprite = pictures.bird;
    bird.GetComponent<SpriteRenderer>()->size = {2, 2};
    bird.AddComponent<Rigidbody2D>();

    auto& canvas = MakeCanvas(scene, "Canvas");
    MakeLabel(canvas, "Title",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {600, 60}},
               .text = "Roost",
               .key = f.untranslated ? "missing.key" : "title",
               .fontSize = 40});
    // Drawn after the title: on its text, or well to the side of it.
    MakePanel(canvas, "Sticker",
              {.rect = {.anchor = Anchor::Top, .pos = {f.covered ? 30.f : 400.f, 30}, .size = {80, 40}}});
    // A side panel left of the bird: over the bare margin of its sheet, or over the bird itself.
    MakePanel(canvas, "Side", {.rect = {.pos = {f.underPanel ? -110.f : -140.f, 0}, .size = {200, 200}}});
    // A rooster's own name set by code is in no text table: marked as the same in every language, it is
    // spared; unmarked, it reads as a text nobody translated.
    MakeLabel(canvas, "Name",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 150}, .size = {300, 40}}, .text = "Batik"})
        .anyLanguage = !f.unmarkedName;
    // A picture (the bird's sheet on a badge) with a sticker drawn on it, or beside it; and a glow marked to
    // lie under what follows, always covered by its prize.
    auto& badge = MakeImage(canvas, "Badge",
                            {.rect = {.anchor = Anchor::TopRight, .pos = {-40, 120}, .size = {120, 120}}});
    badge.sprite = pictures.bird;
    badge.raycastTarget = false;
    MakePanel(
        canvas, "BadgeSticker",
        {.rect = {
             .anchor = Anchor::TopRight, .pos = {f.pictureCovered ? -70.f : -170.f, 150}, .size = {40, 40}}});
    auto& glow = MakeImage(canvas, "Glow",
                           {.rect = {.anchor = Anchor::TopRight, .pos = {-40, 260}, .size = {120, 120}}});
    glow.sprite = pictures.backdrop;
    glow.raycastTarget = false;
    glow.underlay = true;
    MakePanel(canvas, "Prize", {.rect = {.anchor = Anchor::TopRight, .pos = {-60, 280}, .size = {80, 80}}});
    // A shout over the bird in the ring, or well above it.
    MakeLabel(canvas, "Shout",
              {.rect = {.pos = {0, f.textOnBird ? 60.f : -120.f}, .size = {160, 40}},
               .text = "Welcome",
               .key = "welcome"});
    // Text at the very edge of a 16:9 screen, or clear of its rounded corners.
    MakeLabel(canvas, "EdgeNote",
              {.rect = {.anchor = Anchor::Left, .pos = {f.edgeText ? 2.f : 24.f, 200}, .size = {200, 40}},
               .text = "Welcome",
               .key = "welcome",
               .align = TextAlign::Left});
    // A button placed from the centre, which the layout cannot move clear of a notch: 20 units from the
    // right edge of a 2400x1080 phone's 1600-unit canvas, or well inside a 4:3 one.
    MakeButton(canvas, "Far",
               {.rect = {.pos = {f.cutoutButton ? 700.f : 300.f, 120}, .size = {160, 80}}, .key = "other"});
    // A mark is no word: it needs no text table entry.
    MakeLabel(canvas, "Arrow",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 90}, .size = {60, 56}}, .text = "\u25BC"});
    // Under the dialog once it opens: behind its veil, so no covered text.
    MakeLabel(canvas, "Hint",
              {.rect = {.pos = {200, 0}, .size = {300, 40}}, .text = "Welcome", .key = "welcome"});
    auto& veil =
        MakePanel(canvas, "Veil", {.color = {0, 0, 0, 0.6f}, .style = ImageStyle::Solid, .active = false});
    auto& panel = MakePanel(canvas, "Panel", {.rect = {.size = {600, 400}}, .active = false});
    MakeButton(canvas, "Open",
               {.rect = {.anchor = Anchor::BottomLeft, .pos = {40, -40}, .size = {280, 80}},
                .key = "open",
                .onClick = [&panel, &veil] {
                    veil.SetActive(true);
                    panel.SetActive(true);
                }});
    MakeButton(
        canvas, "Other",
        {.rect = {.anchor = Anchor::BottomLeft, .pos = {f.overlap ? 200.f : 360.f, -40}, .size = {280, 80}},
         .key = "other"});
    // A small button: a thumb's tap misses it as often as not.
    MakeButton(
        canvas, "Tiny",
        {.rect = {.anchor = Anchor::TopLeft, .pos = {40, 200}, .size = {f.smallTarget ? 56.f : 80.f, 80}},
         .text = "?"});
    // Inside the panel: only seen after Open is pressed.
    MakeLabel(panel, "Body",
              {.rect = {.anchor = Anchor::Top, .pos = {0, 40}, .size = {f.overflow ? 120.f : 560.f, 40}},
               .text = f.overflow ? "A sentence far too long for its little box" : "Welcome",
               .fontSize = f.small ? 14 : 24});
    auto& close = MakeButton(
        panel, "Close",
        {.rect = {.anchor = Anchor::Bottom, .pos = {0, f.offscreen ? 200.f : -20.f}, .size = {200, 80}},
         .key = "close",
         .onClick = [&panel, &veil] {
             panel.SetActive(false);
             veil.SetActive(false);
         }});
    close.clickSound = !f.silent;
}

using Build = std::function<void(Scene&, const Pictures&)>;

std::vector<ScreenProblem> CheckBuilt(const Build& build, std::vector<ScreenSize> sizes = {{1280, 720}}) {
    TempDir dir;
    const Pictures pictures = WritePictures(dir);
    ScreenChecker checker({.sizes = std::move(sizes), .settleFrames = 2});
    checker.Explore(
        [&]() {
            auto rt = std::make_unique<Runtime>(TestConfig(dir));
            rt->text.SetTable("en", {{"title", "Roost"},
                                     {"open", "Open"},
                                     {"other", "Other"},
                                     {"close", "Close"},
                                     {"welcome", "Welcome"},
                                     {"long", "A sentence far too long for its little box"},
                                     {"page", "Page"},
                                     {"next", "Next"},
                                     {"pick", "Pick"}});
            rt->scenes.Register("Test", [&build, &pictures](Scene& s) { build(s, pictures); });
            rt->scenes.LoadNow("Test");
            rt->Step();
            return rt;
        },
        "en");
    return checker.Problems();
}

std::vector<ScreenProblem> Check(Faults f, std::vector<ScreenSize> sizes = {{1280, 720}}) {
    return CheckBuilt([f](Scene& s, const Pictures& pictures) { BuildScreen(s, f, pictures); },
                      std::move(sizes));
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
        std::vector<ScreenSize> sizes{{1280, 720}};
    } cases[] = {
        {{.overlap = true}, "overlap", "Canvas/Open", "overlaps Canvas/Other by 120x80 units"},
        {{.offscreen = true},
         "offscreen",
         "Canvas/Panel/Close",
         "200x80 at (540,680) on a screen of 1280x720"},
        {{.overflow = true}, "overflow", "Canvas/Panel/Body", "in a box of 120x40 px"},
        {{.small = true}, "small-text", "Canvas/Panel/Body", "drawn at 14 units, below the floor of 20"},
        {{.untranslated = true}, "untranslated", "Canvas/Title", "key \"missing.key\" has no en text"},
        {{.unmarkedName = true}, "untranslated", "Canvas/Name", "\"Batik\" is no en text"},
        {{.silent = true}, "silent", "Canvas/Panel/Close", "a press plays no sound"},
        {{.covered = true}, "text-covered", "Canvas/Title", "\"Roost\" is covered by Canvas/Sticker by "},
        {{.underPanel = true}, "under-panel", "Bird", "lies under Canvas/Side by 19x144 units"},
        {{.bareSides = true},
         "backdrop",
         "Backdrop",
         "the backdrop leaves the canvas of 1280x720 units bare at x 0..64, x 1216..1280"},
        {{.pictureCovered = true},
         "picture-covered",
         "Canvas/Badge",
         "the picture is covered by Canvas/BadgeSticker by "},
        {{.textOnBird = true}, "under-panel", "Bird", "lies under Canvas/Shout by "},
        {{.smallTarget = true},
         "small-target",
         "Canvas/Tiny",
         "56x80 at (40,200), under the 77 units (44 dp) a thumb needs either way"},
        {{.edgeText = true},
         "safe-area",
         "Canvas/EdgeNote",
         "reaches past the safe area 1252x692 at (14,14)"},
        {{.cutoutButton = true},
         "safe-area",
         "Canvas/Far",
         "pressable 160x80 at (1420,440) reaches past the safe area 1516x692 at (42,14)",
         {{2400, 1080}}},
    };
    for (const Case& c : cases) {
        auto problems = Check(c.faults, c.sizes);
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

// What the explorer must still tell apart: a dialog of seven pages, each a widget of its own, whose last
// page overflows (more presses of Next than the explorer's depth); and a pick that only brings a bird into
// the ring, under a side panel, and changes nothing else on screen.
TEST(ScreenChecker, FollowsADialogToItsLastPageAndAPickIntoTheRing) {
    auto problems = CheckBuilt([](Scene& scene, const Pictures& pictures) {
        GameObject& bird = scene.CreateObject("Bird");
        bird.localPosition = {0, -1, 0};
        bird.AddComponent<SpriteRenderer>().sprite = pictures.bird;
        bird.GetComponent<SpriteRenderer>()->size = {2, 2};
        bird.AddComponent<Rigidbody2D>();
        bird.SetActive(false);

        auto& canvas = MakeCanvas(scene, "Canvas");
        std::vector<GameObject*> pages;
        for (int i = 1; i <= 7; ++i) {
            auto& page =
                MakeWidget(canvas, "Page" + std::to_string(i),
                           {.anchor = Anchor::Top, .pos = {0, 40}, .size = {i == 7 ? 120.f : 400.f, 40}});
            MakeLabel(page, "Text",
                      {.rect = {.anchor = Anchor::Stretch, .size = {0, 0}},
                       .key = i == 7 ? "long" : "page",
                       .fontSize = 24});
            page.SetActive(i == 1);
            pages.push_back(&page);
        }
        MakeButton(canvas, "Next",
                   {.rect = {.anchor = Anchor::BottomLeft, .pos = {40, -40}, .size = {240, 80}},
                    .key = "next",
                    .onClick = [pages] {
                        for (std::size_t i = 0; i + 1 < pages.size(); ++i)
                            if (pages[i]->ActiveSelf()) {
                                pages[i]->SetActive(false);
                                pages[i + 1]->SetActive(true);
                                return;
                            }
                    }});
        MakePanel(canvas, "Side", {.rect = {.pos = {-110, 0}, .size = {200, 200}}});
        MakeButton(canvas, "Pick",
                   {.rect = {.anchor = Anchor::BottomRight, .pos = {-40, -40}, .size = {240, 80}},
                    .key = "pick",
                    .onClick = [&bird] { bird.SetActive(true); }});
    });
    auto has = [&](const std::string& kind, const std::string& path, const std::string& where) {
        return std::any_of(problems.begin(), problems.end(), [&](const ScreenProblem& p) {
            return p.kind == kind && p.path == path && p.where.find(where) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("overflow", "Canvas/Page7/Text", "after Canvas/Next > Canvas/Next > Canvas/Next > "))
        << Lines(problems);
    EXPECT_TRUE(has("under-panel", "Bird", "after Canvas/Pick")) << Lines(problems);
}

}  // namespace
}  // namespace engine

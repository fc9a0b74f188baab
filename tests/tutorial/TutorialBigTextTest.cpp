// The tutorial at the larger text sizes: the sides part onto their own cards beside the roosters, and every
// portrait still puts its rooster on its side; back at the normal size everything stands where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/Chicken.h"
#include "fight/RoosterTemplates.h"
#include "tests/tutorial/TutorialFixture.h"

namespace roost::test {
namespace {

// Plays the tutorial at different text sizes and checks that parting the sides onto their own
// cards breaks neither the taps nor the layout. One test sets the size before the scene loads,
// taps portraits and reads the tag of the rooster now standing at the side's anchor. The other
// changes the size while the scene runs, gives it a frame to react, and compares positions and
// words with those recorded at the start. KindOn gives an empty tag when no rooster stands at the
// anchor, so a missing one does not end in a null dereference.
std::string KindOn(const TutorialRun& run, std::string_view anchor) {
    TutorialChickenScript* rooster = run.Rooster(anchor);
    return rooster ? rooster->gameObject().tag : "";
}

TEST(TutorialBigText, EveryPortraitPutsItsRoosterOnItsSideAtTheLargerSizes) {
    struct Case {
        engine::TextSize size;
        float aspect;
    } cases[] = {{engine::TextSize::Large, 4.0f / 3},
                 {engine::TextSize::Larger, 4.0f / 3},
                 {engine::TextSize::Larger, 21.0f / 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::TextSizeName(c.size)) + " at " + std::to_string(c.aspect));
        TutorialRun run;
        // Size and screen shape are set before the load, so the scene has to open with the cards
        // already parted.
        run.rt->access.textSize = c.size;
        run.rt->ui.SetScreenAspect(c.aspect);
        run.Load();
        run.rt->Step();
        // Without the parted cards the taps below would be trying the normal layout.
        ASSERT_TRUE(run.Active("RedCard"));
        // Taps go through the hit test at each portrait's middle: the cards must be where they are drawn.
        const struct {
            const char* portrait;
            const char* anchor;
            RoosterKind kind;
        } taps[] = {{"BlueWhiteButton", "p1", RoosterKind::White},
                    {"RedBlackButton", "p2", RoosterKind::Black},
                    {"BlueBlackButton", "p1", RoosterKind::Black},
                    {"RedWhiteButton", "p2", RoosterKind::White}};
        // Each side is tapped twice with different kinds, p1 White then Black and p2 Black then
        // White, so the second tap has to replace the rooster left by the first.
        for (const auto& t : taps) {
            run.Tap(t.portrait);
            run.rt->Step();
            EXPECT_EQ(KindOn(run, t.anchor), TagOf(t.kind)) << t.portrait;
        }
    }
}

TEST(TutorialBigText, BackAtTheNormalSizeEveryWidgetStandsWhereItWas) {
    TutorialRun run;
    run.Load();
    run.rt->Step();
    // Under the canvas.
    const std::vector<std::string> names{"PickPanel",
                                         "PickPanel/Title",
                                         "PickPanel/RedSide",
                                         "PickPanel/RedSide/Heading",
                                         "PickPanel/RedSide/RedWhiteButton",
                                         "PickPanel/RedSide/RedWhiteButtonName",
                                         "NextButton",
                                         "SpeechPanel/Guide",
                                         "HowToPlayPanel/Frame0/Text",
                                         "BlueHealth",
                                         "RedHealth/Panel/Name",
                                         "RedHealth/Panel/BetMark",
                                         "HawlaPanel",
                                         "HawlaPanel/Ginaw"};
    auto rects = [&run, &names] {
        std::vector<engine::Rect> out;
        for (const std::string& name : names) {
            engine::GameObject* o = run.Obj("Canvas").FindChild(name);
            if (!o) {
                // ASSERT macros need a function that returns void, and this lambda returns a
                // vector, so a missing widget is reported and skipped.
                ADD_FAILURE() << "no " << name;
                continue;
            }
            out.push_back(o->GetComponent<engine::RectTransform>()->CanvasRect());
        }
        return out;
    };
    auto sidesWords = [&run] {
        // Reads the text key and not the displayed words, so the comparison does not depend on the
        // language.
        return run.Obj("Frame3").FindChild("Text")->GetComponent<engine::Label>()->key;
    };
    // Recorded before any change of size. Both lambdas return copies, so these values stay as they
    // were while the widgets move.
    const std::vector<engine::Rect> authored = rects();
    const std::string authoredWords = sidesWords();

    run.rt->access.textSize = engine::TextSize::Larger;
    run.rt->Step();
    EXPECT_TRUE(run.Active("RedCard"));
    EXPECT_NE(sidesWords(), authoredWords) << "the words must say both sides once they part";
    // The shared panel's image must be off while the cards are in use, and on again once they
    // close.
    EXPECT_FALSE(run.Get<engine::Image>("PickPanel").enabled);

    run.rt->access.textSize = engine::TextSize::Normal;
    run.rt->Step();
    EXPECT_FALSE(run.Active("RedCard"));
    EXPECT_FALSE(run.Active("BlueCard"));
    EXPECT_TRUE(run.Get<engine::Image>("PickPanel").enabled);
    EXPECT_EQ(sidesWords(), authoredWords);
    const std::vector<engine::Rect> after = rects();
    // The loop below uses one index for both lists, so a differing length has to stop the test
    // here.
    ASSERT_EQ(after.size(), authored.size());
    for (std::size_t i = 0; i < authored.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_FLOAT_EQ(after[i].x, authored[i].x);
        EXPECT_FLOAT_EQ(after[i].y, authored[i].y);
        EXPECT_FLOAT_EQ(after[i].w, authored[i].w);
        EXPECT_FLOAT_EQ(after[i].h, authored[i].h);
    }
}

}  // namespace
}  // namespace roost::test

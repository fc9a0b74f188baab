// The notice place: a notice is cleared only by the next outcome of its own topic, and the panel behind it
// shows exactly while there is something to read.
#include <gtest/gtest.h>

#include "engine/Notice.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

TEST(Notice, ANoticeIsClearedOnlyByItsOwnTopic) {
    struct Step {
        enum { Show, Clear } what;
        const char* topic;
        const char* text;  // shown, for Show
        const char* want;  // the line afterwards
    };
    const Step steps[] = {
        {Step::Show, "ad", "Ad failed to be shown", "Ad failed to be shown"},
        {Step::Clear, "save", "", "Ad failed to be shown"},  // a good save says nothing about the advert
        {Step::Show, "ad", "The Ad was skipped", "The Ad was skipped"},
        {Step::Clear, "ad", "", ""},  // the advert finished
        {Step::Show, "save", "Gold not saved", "Gold not saved"},
        {Step::Show, "ad", "Ad failed to be shown", "Ad failed to be shown"},  // the newest word is shown
        {Step::Clear, "save", "", "Ad failed to be shown"},  // what it replaced no longer clears it
        {Step::Clear, "ad", "", ""},
    };
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    Notice& notice = MakeNotice(canvas, {.anchor = Anchor::Top, .pos = {0, 100}, .size = {300, 60}});
    h.rt->Step();
    EXPECT_FALSE(notice.box->ActiveSelf());
    for (const Step& step : steps) {
        if (step.what == Step::Show)
            notice.Show(step.topic, step.text);
        else
            notice.Clear(step.topic);
        h.rt->Step();
        EXPECT_EQ(notice.line->text, step.want) << step.topic;
        EXPECT_EQ(notice.box->ActiveSelf(), *step.want != '\0') << step.topic;
    }
}

TEST(Notice, ALineWrittenDirectlyShowsItsPanelToo) {
    Headless h;
    auto& canvas = MakeCanvas(h.scene(), "Canvas");
    Notice& notice = MakeNotice(canvas, {.size = {300, 60}});
    notice.line->text = "Not enough gold";
    h.rt->Step();
    EXPECT_TRUE(notice.box->ActiveSelf());
    notice.line->text.clear();
    h.rt->Step();
    EXPECT_FALSE(notice.box->ActiveSelf());
}

}  // namespace
}  // namespace engine

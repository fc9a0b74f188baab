// Captions of the sounds that carry meaning: shown while the player's captions choice is on, for a few
// seconds of real time however the fight's time runs, the newest two at once, nothing for the sounds that
// only decorate; placed where they hide nothing of the match's result nor of the gacha.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "betting/MatchFixture.h"
#include "devtools/ScreenChecker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"
#include "fight/SoundCaptions.h"
#include "shell/ShellFixture.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

struct CaptionStage : Headless {
    SoundCaptions* captions = nullptr;
    CaptionStage()
        : Headless([](engine::Scene& s) {
              auto& canvas = engine::MakeCanvas(s, "Canvas");
              MakeSoundCaptions(canvas, {});
          }) {
        rt->access.captions = true;
        rt->Step();
        captions = rt->Find("Captions")->GetComponent<SoundCaptions>();
    }
    void Hear(const std::string& clip) { rt->audio.Record(engine::AudioClip{clip, ""}, 1); }
    bool Shown() const { return captions->panel->ActiveInHierarchy(); }
    const std::string& Text() const { return captions->text->text; }
    std::string Caption(const char* key) const { return rt->text.Get(key); }
};

TEST(SoundCaptions, ACaptionStaysItsSecondsOfRealTimeEvenInFrozenTime) {
    CaptionStage s;
    s.rt->SetTimeScale(0);  // a critical panel holds the fight
    s.Hear("crit_sting");
    s.rt->Step();
    ASSERT_TRUE(s.Shown());
    EXPECT_EQ(s.Text(), s.Caption("fight.caption.critical"));
    const int frames = static_cast<int>(SoundCaptions::kSeconds * 60);
    s.rt->StepFrames(frames - 2);
    EXPECT_TRUE(s.Shown());
    s.rt->StepFrames(3);
    EXPECT_FALSE(s.Shown());
}

TEST(SoundCaptions, TheNewestTwoShowAndDecorationsGetNone) {
    CaptionStage s;
    for (const char* clip : {"whoosh", "thud", "miss", "crow_1", "click", "match_tune"}) s.Hear(clip);
    s.rt->Step();
    EXPECT_FALSE(s.Shown());

    s.Hear("cheer");
    s.Hear("coin");
    s.rt->Step();
    EXPECT_EQ(s.Text(), s.Caption("fight.caption.cheer") + "\n" + s.Caption("fight.caption.coin"));
    const float oneLine = s.captions->panel->GetComponent<engine::RectTransform>()->CanvasRect().h;
    s.Hear("level_up");  // a third pushes the oldest out
    s.Hear("coin");      // and the same sound again moves its caption to the bottom
    s.rt->Step();
    EXPECT_EQ(s.Text(), s.Caption("fight.caption.levelUp") + "\n" + s.Caption("fight.caption.coin"));
    EXPECT_FLOAT_EQ(oneLine, SoundCaptions::kPadding + 2 * SoundCaptions::kLineHeight);
}

TEST(SoundCaptions, CaptionsOffShowNoneAndTurningThemOnDoesNotReplayOldSounds) {
    CaptionStage s;
    s.rt->access.captions = false;
    s.Hear("crit_sting");
    s.Hear("win_sting");
    for (int i = 0; i < 30; ++i) {
        s.rt->Step();
        EXPECT_FALSE(s.Shown());
    }
    s.rt->access.captions = true;
    s.rt->Step();
    EXPECT_FALSE(s.Shown());
}

TEST(SoundCaptions, EveryCaptionReadsInBothLanguages) {
    ShellGame game;
    for (const char* clip : {"crit_sting", "cheer", "groan", "win_sting", "lose_sting", "coin", "level_up",
                             "gacha_plain", "gacha_bright", "gacha_fanfare"}) {
        const std::string key(SoundCaptions::CaptionKeyOf(clip));
        ASSERT_FALSE(key.empty()) << clip;
        EXPECT_TRUE(game.rt->resources.GetClip(clip)) << clip;  // a sound the game really plays
        for (const char* language : {"en", "tl"}) {
            const auto* table = game.rt->text.Table(language);
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(table->contains(key)) << language << " " << key;
        }
    }
}

// The real match: a player who plays muted learns of the critical strike and of the win from the captions.
TEST(SoundCaptions, AMatchCaptionsItsCriticalHitAndItsWin) {
    for (const bool on : {true, false}) {
        MatchScene m;
        m.rt->access.captions = on;
        m.Click("RedPeklat");
        m.Click("BlueYare");
        m.rt->random.Seed(4056479);  // Yare strikes a critical, then wins
        m.Click("StartButton");
        auto& panel = m.Find("CaptionPanel");
        auto& text = *m.Find("CaptionText").GetComponent<engine::Label>();
        const std::string critical = m.rt->text.Get("fight.caption.critical");
        const std::string cheer = m.rt->text.Get("fight.caption.cheer");
        bool sawCritical = false, sawWin = false, everShown = false;
        auto& result = m.Find("WinnerPanel");
        for (int frame = 0; frame < 60 * 60 && !sawWin; ++frame) {
            m.rt->Step();
            everShown = everShown || panel.ActiveInHierarchy();
            if (!panel.ActiveInHierarchy()) continue;
            sawCritical = sawCritical || text.text.find(critical) != std::string::npos;
            sawWin = result.ActiveInHierarchy() && text.text.find(cheer) != std::string::npos;
        }
        EXPECT_EQ(sawCritical, on);
        EXPECT_EQ(sawWin, on);
        EXPECT_EQ(everShown, on);
    }
}

// Two captions up beside the result panel (which comes up on the losing side), over the gacha, the arcade's
// fight and the tutorial: the screen checker finds nothing wrong with them at any shape, in either language.
// (The stage puts the result up over a ring still full, which the checker rightly minds; only the captions
// are this test's.)
TEST(SoundCaptions, TheirPlaceHidesNothing) {
    for (const char* language : {"en", "tl"}) {
        for (const bool blueWon : {true, false}) {
            ShellGame game;
            game.rt->prefs.SetInt("FirstCounter", 1);
            game.rt->access.captions = true;
            game.rt->text.SetLanguage(language);
            game.Load("Game");
            auto& gm = game.Get<GameManager>("GameManager");
            gm.winner = gm.bet = blueWon ? "P1" : "P2";
            game.Get("Canvas/PickPanel").SetActive(false);
            game.Get("Canvas/WinnerPanel").SetActive(true);  // on the losing side
            game.rt->audio.Record(engine::AudioClip{"cheer", ""}, 1);
            game.rt->audio.Record(engine::AudioClip{"coin", ""}, 1);
            game.rt->Step();
            ASSERT_TRUE(game.Get("Canvas/Captions/CaptionPanel").ActiveInHierarchy());
            devtools::ScreenChecker checker(
                {.sizes = {{960, 720}, {1680, 720}, {2400, 1080}}, .settleFrames = 0});
            checker.CheckNow(*game.rt, language);
            for (const auto& p : checker.Problems())
                EXPECT_EQ(p.Line().find("Caption"), std::string::npos) << p.Line();
        }
        // The other screens with captions, as they stand when their sounds play.
        struct Screen {
            const char* scene;
            std::function<void(ShellGame&)> set;
        };
        const Screen screens[] = {
            {"GachaScene", [](ShellGame&) {}},
            {"ArcadeScene",
             [](ShellGame& g) {
                 g.Get("Canvas/SelectPanel").SetActive(false);
                 g.Get("Canvas/FightHud").SetActive(true);
             }},
            {"TutorialScene", [](ShellGame& g) { g.rt->prefs.SetInt("FirstCounter", 0); }},
        };
        for (const Screen& screen : screens) {
            ShellGame game;
            game.rt->access.captions = true;
            game.rt->text.SetLanguage(language);
            game.Load(screen.scene);
            screen.set(game);
            game.rt->audio.Record(engine::AudioClip{"gacha_bright", ""}, 1);
            game.rt->audio.Record(engine::AudioClip{"win_sting", ""}, 1);
            game.rt->Step();
            ASSERT_TRUE(game.Get("Canvas/Captions/CaptionPanel").ActiveInHierarchy()) << screen.scene;
            devtools::ScreenChecker checker(
                {.sizes = {{960, 720}, {1680, 720}, {2400, 1080}}, .settleFrames = 0});
            checker.CheckNow(*game.rt, language);
            for (const auto& p : checker.Problems())
                EXPECT_EQ(p.Line().find("Caption"), std::string::npos) << p.Line();
        }
    }
}

}  // namespace
}  // namespace roost::test

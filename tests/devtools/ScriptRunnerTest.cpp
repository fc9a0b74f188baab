// Scenario scripts against a small screen: a save button, a dimmed button, a slider, a dropdown, a hidden
// panel, two objects of one name, a button covered by a later sibling, a camera and a sprite.
#include "devtools/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "devtools/detail/ScriptParser.h"
#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace {

using namespace engine;
using devtools::ScriptHooks;
using devtools::ScriptRunner;
namespace detail = devtools::detail;
using roost::test::TempDir;
using roost::test::TestConfig;

// Says hello on its first frame and cheers when space goes down, as a game behaviour would.
class Greeter : public Behaviour {
public:
    // The scene's name goes into the line so that the `load Other` case can tell this start from
    // the one in Screen.
    void Start() override { runtime().log.Info("greeter started in " + runtime().scenes.ActiveSceneName()); }
    void Update() override {
        // The recorded play is what `expect sound cheer` and the `key space` case look for.
        // GetKeyDown is true only on the frame the key goes down, so one key command gives one
        // play.
        if (runtime().input.GetKeyDown(Key::Space)) runtime().audio.Record(AudioClip{.name = "cheer"}, 1);
    }
};

// The names, positions, values and sibling order set here are quoted in the scripts and expected
// outputs below, so a change here means changing those too.
void BuildScreen(Scene& scene) {
    Runtime& rt = scene.runtime();
    scene.CreateObject("Director").AddComponent<Greeter>();
    {
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    }
    {
        auto& hen = scene.CreateObject("Hen").AddComponent<SpriteRenderer>();
        hen.sprite = rt.resources.GetSprite("GoldCoin");
        // The green of 0.5 is the base for the colour tolerance cases: 0.509 still matches it and
        // 0.52 does not.
        hen.color = {1, 0.5f, 0.25f, 1};
    }
    GameObject& canvas = MakeCanvas(scene, "Canvas");
    // The quotes inside the text make the scripts escape them on the way in, and make messages and
    // the tree escape them on the way out.
    MakeLabel(canvas, "Title", {.rect = {.anchor = Anchor::Top, .pos = {0, 20}}, .text = "Hello \"world\""});
    // At (20,100) with a size of 200x80 the centre is (20 + 100, 100 + 40) = (120,140), the point
    // the `tap` case presses.
    MakeButton(canvas, "SaveButton",
               {.rect = {.anchor = Anchor::TopLeft, .pos = {20, 100}, .size = {200, 80}},
                .text = "Save",
                .onClick = [&rt] {
                    rt.prefs.SetInt("saved", 1);
                    rt.log.Info("game saved");
                }});
    // The handler leaves a pref behind only if a press gets through, so the absence of "dimmed"
    // shows that the click was refused.
    MakeButton(canvas, "Dimmed",
               {.rect = {.anchor = Anchor::TopLeft, .pos = {20, 200}, .size = {200, 80}},
                .text = "Dimmed",
                .interactable = false,
                .onClick = [&rt] { rt.prefs.SetInt("dimmed", 1); }});
    MakeSlider(canvas, "Volume", {.rect = {.anchor = Anchor::TopLeft, .pos = {20, 300}}, .value = 0.5f});
    // Values are indexes from zero: 1 is "Normal", and with three entries 2 is the last one
    // `choose` accepts.
    MakeDropdown(canvas, "Speed",
                 {.rect = {.anchor = Anchor::TopLeft, .pos = {20, 380}},
                  .options = {"Slow", "Normal", "Fast"},
                  .value = 1});
    {
        // Only the panel is switched off. Inside keeps its own active flag, so the tree prints it
        // without "(inactive)" while `expect active` still answers no for it.
        GameObject& hidden = MakePanel(canvas, "Hidden", {.active = false});
        MakeLabel(hidden, "Inside", {.text = "secret"});
    }
    // The bare name Twin matches both labels and is refused as ambiguous; a script has to give a
    // path such as Canvas/Left/Twin.
    MakeLabel(MakeWidget(canvas, "Left", {.anchor = Anchor::Left}), "Twin", {.text = "left"});
    MakeLabel(MakeWidget(canvas, "Right", {.anchor = Anchor::Right}), "Twin", {.text = "right"});
    // Two buttons on one spot: the later sibling is drawn on top and takes the press.
    RectDef corner{.anchor = Anchor::BottomRight, .pos = {-20, -20}, .size = {200, 80}};
    MakeButton(canvas, "Covered",
               {.rect = corner, .text = "Under", .onClick = [&rt] { rt.prefs.SetInt("covered", 1); }});
    // Each of the two buttons writes its own pref, so a test can tell which one took the press.
    // Cover must stay after Covered, or the result turns round.
    MakeButton(canvas, "Cover",
               {.rect = corner, .text = "Over", .onClick = [&rt] { rt.prefs.SetInt("cover", 1); }});
}

// The one step here lets Greeter start before any script runs, so its log line is not part of a
// script's own output. It also leaves the frame count at 1, which the `frames` and `wait` cases
// add to.
void RegisterScenes(Runtime& rt) {
    rt.scenes.Register("Screen", BuildScreen);
    // There is no canvas here, so the helpers and paths that need Volume, Speed or Title work only
    // while Screen is active.
    rt.scenes.Register("Other", [](Scene& s) { s.CreateObject("Director").AddComponent<Greeter>(); });
    rt.scenes.LoadNow("Screen");
    rt.Step();
}

// The result is dereferenced unchecked: the active scene must be Screen. The reference is good
// only while that scene lives, so fetch it again after a load.
Slider& VolumeOf(Runtime& rt) {
    return *rt.scenes.ActiveScene()->Find("Volume")->GetComponent<Slider>();
}
Dropdown& SpeedOf(Runtime& rt) {
    return *rt.scenes.ActiveScene()->Find("Speed")->GetComponent<Dropdown>();
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() : rt(TestConfig(dir)) { RegisterScenes(rt); }

    // Runs the script; its output is in `output`.
    int Run(const std::string& script, ScriptHooks hooks = {}) {
        // Each call makes a new runner, so the counts start from zero, but rt is shared: prefs,
        // log and widget values left by one Run are there for the next one in the same test.
        ScriptRunner runner(rt, std::move(hooks));
        std::ostringstream text;
        runner.out = &text;
        // The name given here stands before the line number in messages, as in "t.roost:2:". The
        // status is 0 when all checks pass, 1 when a check fails and 2 when the script itself is
        // in error.
        int status = runner.RunText(script, "t.roost");
        output = text.str();
        passed = runner.Passed();
        failed = runner.Failed();
        return status;
    }

    // Must stay above rt: members are built in this order, and rt's configuration is made from
    // dir. They are destroyed in reverse, so the runtime goes before its folder does.
    TempDir dir;
    Runtime rt;
    std::string output;
    int passed = 0, failed = 0;
};

// --- words of a line -----------------------------------------------------------------------------------

TEST(ScriptWords, SplitsOnSpacesKeepsQuotesAndDropsComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // The lines are raw strings and the expected words are not, so \n is two characters in the
    // script and one line break in the word. An empty pair of quotes still counts as a word, while
    // a comment alone gives none.
    const Case cases[] = {
        {"click  Canvas/Start\t", {"click", "Canvas/Start"}},
        {R"(expect text Title "Hello world")", {"expect", "text", "Title", "Hello world"}},
        {R"(x "say \"hi\"" "back\\slash")", {"x", "say \"hi\"", "back\\slash"}},
        {R"(file write a.txt "line\nnext")", {"file", "write", "a.txt", "line\nnext"}},
        {"frames 3 # settle the layout", {"frames", "3"}},
        {R"(x "# kept" # dropped)", {"x", "# kept"}},
        {R"(x "")", {"x", ""}},
        {"   # only a comment", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (auto& w : detail::SplitLine(c.line)) got.push_back(w.text);
        EXPECT_EQ(got, c.words) << c.line;
    }
    // The text of both words is the same; only this flag lets a command tell the keyword missing
    // from a quoted text that happens to read "missing".
    EXPECT_TRUE(detail::SplitLine(R"(a "missing")")[1].quoted);
    EXPECT_FALSE(detail::SplitLine("a missing")[1].quoted);
}

TEST(ScriptWords, RejectsBrokenQuotes) {
    // In turn: a quote never closed, an escape that is not known, a word stuck to a closing quote,
    // and a quote opening in the middle of a word.
    for (std::string line : {R"(x "open)", R"(x "bad \q escape")", R"(x "glued"word)", R"(x in"side)"})
        EXPECT_THROW(detail::SplitLine(line), detail::ScriptError) << line;
}

// --- commands ------------------------------------------------------------------------------------------

TEST_F(ScriptRunnerTest, EachCommandActsOnTheRuntime) {
    struct Case {
        std::string script;
        std::function<bool(Runtime&)> effect;
    };
    // Gives the instant without its offset, for comparing with NowUtc. The text must parse, since
    // the result is dereferenced unchecked.
    auto clockAt = [](const char* iso) { return Clock::ParseIso(iso)->first; };
    // Out of range slider values are clamped, not refused: 7 ends as 1. Waiting is counted in
    // frames at 60 a second, so `wait 2` adds 120 to the one frame already stepped.
    const Case cases[] = {
        {"click SaveButton", [](Runtime& r) { return r.prefs.GetInt("saved") == 1; }},
        {"click Canvas/Dimmed", [](Runtime& r) { return !r.prefs.HasKey("dimmed"); }},
        {"tap 120 140", [](Runtime& r) { return r.prefs.GetInt("saved") == 1; }},  // the save button's centre
        {"slide Volume 0.75", [](Runtime& r) { return VolumeOf(r).Value() == 0.75f; }},
        {"slide Volume 7", [](Runtime& r) { return VolumeOf(r).Value() == 1; }},
        {"choose Speed 2", [](Runtime& r) { return SpeedOf(r).Value() == 2; }},
        {"key space",
         [](Runtime& r) { return r.audio.Played().size() == 1 && r.audio.Played()[0].clip == "cheer"; }},
        {"pref set coins int 250", [](Runtime& r) { return r.prefs.GetInt("coins") == 250; }},
        {R"(pref set name string "Big Red")",
         [](Runtime& r) { return r.prefs.GetString("name") == "Big Red"; }},
        {"pref set gone int 1\npref delete gone", [](Runtime& r) { return !r.prefs.HasKey("gone"); }},
        {R"(file write save.json "{\"coins\": 5}")",
         [](Runtime& r) {
             return r.storage.ReadText("save.json") == std::optional<std::string>("{\"coins\": 5}");
         }},
        {"file write old.txt x\nfile delete old.txt",
         [](Runtime& r) { return !r.storage.Exists("old.txt"); }},
        {"clock set 2024-03-01T08:00:00+08:00",
         [&](Runtime& r) {
             // 08:00 at +08:00 is midnight UTC, and the offset is kept beside the instant as 8 *
             // 3600 = 28800 seconds.
             return r.clock.NowUtc() == clockAt("2024-03-01T00:00:00Z") &&
                    r.clock.OffsetSecondsAt(0) == 8 * 3600;
         }},
        {"clock set 2024-03-01T08:00:00+08:00\nclock advance 3600",
         [&](Runtime& r) { return r.clock.NowUtc() == clockAt("2024-03-01T01:00:00Z"); }},
        {"ads ready rewardedVideo no", [](Runtime& r) { return !r.ads.IsReady("rewardedVideo"); }},
        {"ads ready rewardedVideo yes", [](Runtime& r) { return r.ads.IsReady("rewardedVideo"); }},
        {"seed 42",
         [](Runtime& r) {
             // Equal first draws show equal seeds. The looks stream has a seed derived from 42, so
             // that drawing looks does not have to share numbers with the main stream.
             return r.random.NextBits() == Random(42).NextBits() &&
                    r.looks.NextBits() == Random(Random::LooksSeed(42)).NextBits();
         }},
        {"ram 1024", [](Runtime& r) { return r.system.ramMB == 1024; }},
        {"timescale 0.5", [](Runtime& r) { return r.time.timeScale == 0.5f; }},
        {"frames 5", [](Runtime& r) { return r.time.frameCount == 1 + 5; }},
        {"wait 2", [](Runtime& r) { return r.time.frameCount == 1 + 120; }},
        {"load Other",
         [](Runtime& r) {
             // The log line proves that the new scene's behaviours have started by the time the
             // command ends, not just that the active name has changed.
             return r.scenes.ActiveSceneName() == "Other" && r.log.Contains("greeter started in Other");
         }},
    };
    for (const Case& c : cases) {
        // A new folder and runtime for each case, because several cases leave the same trace:
        // `click SaveButton` and `tap 120 140` both set "saved", and on a shared runtime the
        // second could pass without doing anything.
        TempDir caseDir;
        Runtime fresh(TestConfig(caseDir));
        RegisterScenes(fresh);
        ScriptRunner runner(fresh);
        std::ostringstream text;
        runner.out = &text;
        EXPECT_EQ(runner.RunText(c.script, "t.roost"), 0) << c.script << "\n" << text.str();
        EXPECT_TRUE(c.effect(fresh)) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AClickGoesToTheTopmostWidgetAtTheCentre) {
    EXPECT_EQ(Run("click Covered"), 0) << output;
    EXPECT_EQ(rt.prefs.GetInt("cover"), 1);
    // Checking that the key is absent rules out a press that reaches both buttons.
    EXPECT_FALSE(rt.prefs.HasKey("covered"));
}

TEST_F(ScriptRunnerTest, AdsNextDecidesTheNextAdvert) {
    ASSERT_EQ(Run("ads ready video yes\nads next skipped"), 0) << output;
    // Stays empty until the callback runs, so an advert that never reports fails the comparison
    // below. The script only sets the outcome; the test shows the advert itself.
    std::optional<ShowResult> result;
    rt.ads.Show("video", [&](ShowResult r) { result = r; });
    rt.StepFrames(2);
    EXPECT_EQ(result, ShowResult::Skipped);
}

TEST_F(ScriptRunnerTest, SlideAndChooseLeaveADimmedWidgetAlone) {
    VolumeOf(rt).interactable = false;
    SpeedOf(rt).interactable = false;
    // A dimmed widget is not an error: the status stays 0, a note is printed and the script goes
    // on to the next line. The values checked below are the ones BuildScreen gave.
    EXPECT_EQ(Run("slide Volume 0.9\nchoose Speed 0"), 0);
    EXPECT_EQ(VolumeOf(rt).Value(), 0.5f);
    EXPECT_EQ(SpeedOf(rt).Value(), 1);
    EXPECT_NE(output.find("t.roost:1: note: \"Canvas/Volume\" is not interactable"), std::string::npos)
        << output;
}

TEST_F(ScriptRunnerTest, ScreenshotGoesThroughTheHook) {
    std::string taken;
    // The comma expression stores the path and then returns true, which tells the runner that the
    // picture was written.
    EXPECT_EQ(
        Run("screenshot shot.png", {.screenshot = [&](const std::string& p) { return taken = p, true; }}), 0);
    EXPECT_EQ(taken, "shot.png");
    // A hook that returns false counts as an error in the script, status 2, and not as a failed
    // check, status 1.
    EXPECT_EQ(Run("screenshot shot.png", {.screenshot = [](const std::string&) { return false; }}), 2);
    EXPECT_NE(output.find("t.roost:1: error: could not write the screenshot"), std::string::npos) << output;
}

TEST_F(ScriptRunnerTest, TreeShowsNamesStateComponentsAndWidgets) {
    EXPECT_EQ(Run("tree Canvas/Left"), 0);
    // Compared whole, to fix the layout: the named object starts at the margin, each level below
    // is indented by two spaces, and the totals close the output.
    EXPECT_EQ(output,
              "Left [RectTransform]\n  Twin [RectTransform, Label] text=\"left\"\n0 passed, 0 failed\n");

    EXPECT_EQ(Run("tree"), 0);
    // Leading line breaks and spaces pin the depth of an object: two spaces for a root, four for a
    // child of Canvas, six for Inside. Pieces that begin with a space leave the name and the
    // components before it open.
    for (const char* line :
         {"scene Screen (active)\n", "\n  Director [Greeter]\n",
          "\n    Title [RectTransform, Label] text=\"Hello \\\"world\\\"\"\n",
          "\n    Hidden (inactive) [RectTransform, Image]\n", "\n      Inside [RectTransform, Label]",
          " Button] interactable=no\n", " Slider] interactable=yes value=0.5\n",
          " Dropdown] interactable=yes value=1 \"Normal\"\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

TEST_F(ScriptRunnerTest, LogPrintsOnlyLinesSinceTheScriptBegan) {
    // Logged on the same runtime before the run, so it would show up in the output if `log`
    // printed the whole log.
    rt.log.Info("before the script");
    EXPECT_EQ(Run("click SaveButton\nlog"), 0);
    EXPECT_EQ(output, "info: game saved\n0 passed, 0 failed\n");
}

// --- checks --------------------------------------------------------------------------------------------

TEST_F(ScriptRunnerTest, ChecksPassOnWhatIsThereAndFailOtherwise) {
    // Set once for the whole table; the cases only read, so their order does not matter.
    rt.prefs.SetInt("coins", 7);
    rt.prefs.SetString("name", "Big Red");
    rt.storage.WriteText("save.json", "{}");
    struct Case {
        std::string check;
        bool passes;
    };
    // Most checks come in pairs, one that holds and a near miss. For colours, a channel off by
    // 0.009 passes and one off by 0.02 fails.
    const Case cases[] = {
        {"expect scene Screen", true},
        {"expect scene Other", false},
        {R"(expect text Title "Hello \"world\"")", true},
        {R"(expect text Title "Hello")", false},
        {R"(expect text SaveButton "Save")", true},  // a button's label is its first child
        {R"(expect text Hen "x")", false},           // no label at all
        {R"(expect contains Title "world")", true},
        {R"(expect contains Title "moon")", false},
        {"expect color Hen 1 0.5 0.25 1", true},
        {"expect color Hen 1 0.509 0.25 1", true},
        {"expect color Hen 1 0.52 0.25 1", false},
        {"expect color Title 1 0.97 0.9 1", true},           // a label's text colour
        {"expect color SaveButton 0.85 0.45 0.12 1", true},  // a button's image
        {R"(expect color "Main Camera" 0.1 0.2 0.3 1)", true},
        {"expect active Title yes", true},
        {"expect active Inside yes", false},  // its panel is hidden
        {"expect active Inside no", true},
        {"expect interactable Dimmed no", true},
        {"expect interactable SaveButton no", false},
        {"expect interactable Title yes", false},
        {"expect value Volume 0.5", true},
        {"expect value Volume 0.6", false},
        {"expect value Speed 1", true},
        {"expect value Speed 2", false},
        {"expect sprite Hen GoldCoin", true},
        {"expect sprite Hen Feather", false},
        {"expect children Canvas/Left 1", true},
        {"expect children Canvas 2", false},
        {"expect file save.json \"{}\"", true},
        {"expect file save.json exists", true},
        {"expect file save.json missing", false},
        {"expect file other.json missing", true},
        {"expect file other.json exists", false},
        {"expect file missing missing", true},
        {"expect pref coins 7", true},
        {"expect pref coins 8", false},
        {R"(expect pref name "Big Red")", true},
        {"expect pref name Big", false},
        {"expect pref coins missing", false},
        {"expect pref nothing missing", true},
        {"expect pref nothing 0", false},  // absent is not zero
        {"expect timescale 1", true},
        {"expect timescale 0", false},
        {R"(expect nolog "boom")", true},
    };
    for (const Case& c : cases) {
        int status = Run(c.check);
        EXPECT_EQ(status, c.passes ? 0 : 1) << c.check << "\n" << output;
        // Exactly one check must be counted, whichever way it goes.
        EXPECT_EQ(passed + failed, 1) << c.check;
    }
}

TEST_F(ScriptRunnerTest, AFailedCheckNamesTheLineAndTheScriptGoesOn) {
    int status = Run("# greet\nexpect text Title \"Bye\"\nclick SaveButton\nexpect pref saved 1\n");
    EXPECT_EQ(status, 1);
    // The script says Title but the message gives the full path, and both texts are printed with
    // their quotes escaped.
    EXPECT_EQ(output,
              "t.roost:2: expected text of Canvas/Title \"Bye\", got \"Hello \\\"world\\\"\"\n"
              "1 passed, 1 failed\n");
    EXPECT_EQ(rt.prefs.GetInt("saved"), 1);
}

TEST_F(ScriptRunnerTest, LogChecksSeeOnlyLinesSinceTheScriptBegan) {
    rt.log.Info("game saved earlier");
    EXPECT_EQ(Run(R"(expect nolog "saved")"), 0);
    // "game saved earlier" does contain "saved", so this fails only because the line is older than
    // the run.
    EXPECT_EQ(Run(R"(expect log "saved")"), 1);
    EXPECT_EQ(Run("click SaveButton\nexpect log \"game saved\"\nexpect nolog \"failed\""), 0) << output;
}

TEST_F(ScriptRunnerTest, SoundCheckSeesPlaysSinceTheLastSoundCheck) {
    // Each sound check uses up the plays before it: the first takes the cheer, the second finds
    // nothing and fails, and the second key press gives the third a new one. That makes two
    // passed, one failed and status 1.
    EXPECT_EQ(Run("key space\nexpect sound cheer\nexpect sound cheer\nkey space\nexpect sound cheer"), 1);
    EXPECT_EQ(passed, 2);
    EXPECT_NE(output.find("t.roost:3: expected sound cheer, got no sound\n"), std::string::npos) << output;
}

TEST_F(ScriptRunnerTest, AccessSetsTheRunsChoicesAndWritesNothing) {
    EXPECT_EQ(
        Run("access textsize larger\naccess reducedmotion on\naccess highcontrast on\naccess captions on\n"
            "access highcontrast off\nexpect file Accessibility.json missing"),
        0)
        << output;
    // The whole struct is compared, so high contrast, switched on and then off again, has to be
    // back at its default.
    EXPECT_EQ(rt.access, (engine::Accessibility{
                             .textSize = engine::TextSize::Larger, .reducedMotion = true, .captions = true}));
}

// --- errors in the script ------------------------------------------------------------------------------

TEST_F(ScriptRunnerTest, AnErrorInTheScriptStopsIt) {
    struct Case {
        std::string line;
        std::string message;
        int at = 2;  // the line the error names
    };
    // All cases share one runtime, so a line that changes it can affect those after it; the `clock
    // advance` case that needs an unset clock stands before the one that sets it.
    const Case cases[] = {
        {"fly away", "error: unknown command \"fly\""},
        {"expect banana 1", "error: unknown expect command \"banana\""},
        {"click Twin", "error: \"Twin\" is ambiguous: it matches Canvas/Left/Twin, Canvas/Right/Twin"},
        {"click Nobody", "error: no object named \"Nobody\""},
        {"click Canvas/Nope", "error: no object at \"Canvas/Nope\": \"Canvas\" has no child named \"Nope\""},
        {"click Canvas//Title", "error: bad path"},
        {"click Hen", "error: \"Hen\" has no on-screen rectangle"},
        {"load Nowhere", "error: no scene named \"Nowhere\" (scenes: Other, Screen)"},
        {"frames many", "error: expected a whole number, got \"many\""},
        {"wait -1", "error: wait needs 0 to 86400 seconds"},
        {"wait 1e300", "error: wait needs 0 to 86400 seconds"},
        {"expect text Title", "error: too few arguments; usage: expect text PATH \"TEXT\""},
        {"log now", "error: too many arguments; usage: log"},
        {"expect text Title \"open", "error: a quoted argument has no closing quote"},
        {"slide Title 1", "error: \"Canvas/Title\" has no Slider"},
        {"choose Speed 3", "error: \"Canvas/Speed\" has 3 entries; no entry 3"},
        {"key home",
         "error: expected space|escape|back|up|down|left|right|tab|shift+tab|enter, got \"home\""},
        {"pref set k float 1", "error: expected int|string, got \"float\""},
        {"file write ../x.txt hi", "error: \"../x.txt\" is not a plain file name"},
        {"clock set yesterday", "error: expected a time like"},
        {"clock advance 3600", "error: clock advance moves a set clock: put a `clock set` line before it"},
        {"clock set 2024-03-01T08:00:00+08:00\nclock advance 1e11",
         "error: clock advance needs -1e10 to 1e10", 3},
        {"expect active Title maybe", "error: expected no|yes, got \"maybe\""},
        {"screenshot shot.png", "error: screenshots need the roost program"},
        {"access textsize huge", "error: access textsize takes normal, large or larger, not \"huge\""},
        {"access captions yes", "error: access captions takes on or off, not \"yes\""},
        {"access", "error: access needs one of: textsize, reducedmotion, highcontrast, captions"},
    };
    for (const Case& c : cases) {
        // The check before the faulty line and the pref after it bracket the error: the first must
        // still be counted, and the second must never be set.
        int status = Run("expect scene Screen\n" + c.line + "\npref set after int 1\n");
        EXPECT_EQ(status, 2) << c.line;
        EXPECT_NE(output.find("t.roost:" + std::to_string(c.at) + ": " + c.message), std::string::npos)
            << c.line << "\n"
            << output;
        EXPECT_TRUE(output.ends_with("\n1 passed, 0 failed\n")) << output;
        EXPECT_FALSE(rt.prefs.HasKey("after")) << c.line;
    }
}

TEST_F(ScriptRunnerTest, RunReadsAFileAndReportsAnUnreadableOne) {
    ScriptRunner runner(rt);
    std::ostringstream text;
    runner.out = &text;
    std::string file = (dir.path() / "menu.roost").string();
    // Windows line endings, so a carriage return left on a word would make the checks fail. The
    // unnamed stream closes at the end of the statement, so the file is complete before Run reads
    // it.
    std::ofstream(file) << "expect scene Screen\r\nexpect text Title \"Hello \\\"world\\\"\"\r\n";
    EXPECT_EQ(runner.Run(file), 0) << text.str();
    EXPECT_EQ(runner.Passed(), 2);

    // Emptied so that the exact comparison below sees only the second run's output.
    text.str("");
    // The same runner is used again after two passes, and the expected "0 passed" shows that the
    // counts start anew with each run, even one that cannot read its file.
    EXPECT_EQ(runner.Run(file + ".gone"), 2);
    EXPECT_EQ(
        text.str(),
        file + ".gone: error: cannot read the script (No such file or directory)\n0 passed, 0 failed\n");
}

}  // namespace

// Animators: triggers and bools move between states, clips end back at the default state, panels play on real
// time while the game is frozen, and every controller file the game ships loads with the states it relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

constexpr const char* kRoosterLike = R"({
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "duration": 1, "loop": true, "tracks": { "offsetY": [[0, 0], [0.5, 0.1], [1, 0]] } },
    { "name": "Attack", "duration": 0.35,
      "tracks": { "offsetX": [[0, 0], [0.1, 0.3], [0.35, 0]], "alpha": [[0, 0.5]] },
      "sprites": [[0, "rooster_black_attack"], [0.18, "rooster_black_hit"]] },
    { "name": "Charge", "duration": 0.5, "loop": true },
    { "name": "ChargeAttack", "duration": 0.5 }
  ],
  "transitions": [
    { "from": "Charge", "trigger": "isChargeAttack", "to": "ChargeAttack" },
    { "from": "Any", "trigger": "isAttack", "to": "Attack" },
    { "from": "Any", "trigger": "isCharge", "to": "Charge" }
  ]
})";

AnimatorControllerPtr Parse(Runtime& rt, const std::string& text, const std::string& name = "Test") {
    return AnimatorController::FromJson(text, name, rt.log);
}

// One animated sprite object, "Rooster", driven by the runtime's frames.
struct AnimatedRooster : Headless {
    Animator* animator;
    SpriteRenderer* sprite;
    explicit AnimatedRooster(const std::string& controller = kRoosterLike)
        : Headless([](Scene& s) {
              GameObject& o = s.CreateObject("Rooster");
              o.AddComponent<SpriteRenderer>();
              o.AddComponent<Animator>();
          }) {
        GameObject& o = *rt->Find("Rooster");
        animator = o.GetComponent<Animator>();
        sprite = o.GetComponent<SpriteRenderer>();
        auto c = Parse(*rt, controller);
        EXPECT_TRUE(c);
        animator->SetController(c);
    }
    const VisualPose& pose() { return rt->Find("Rooster")->visual; }
    std::string frame() { return sprite->animSprite ? sprite->animSprite->name : ""; }
};

TEST(AnimCurve, LinearBetweenKeysAndClampedAtTheEnds) {
    AnimCurve curve{{{0.5f, 1}, {1.5f, 3}}};
    struct Case {
        float t, expected;
    };
    for (Case c : {Case{0, 1}, Case{0.5f, 1}, Case{1, 2}, Case{1.25f, 2.5f}, Case{1.5f, 3}, Case{9, 3}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "at " << c.t;
    EXPECT_EQ(AnimCurve{}.Evaluate(0.3f), 0);
}

TEST(Animator, TriggerPlaysTheClipThenReturnsToTheDefaultState) {
    AnimatedRooster r;
    r.rt->Step();
    EXPECT_EQ(r.animator->CurrentState(), "Idle");
    EXPECT_EQ(r.frame(), "");  // Idle has no frames: the renderer's own sprite shows

    r.animator->SetTrigger("isAttack");
    r.rt->StepFrames(6);  // 0.1 s into the lunge
    EXPECT_EQ(r.animator->CurrentState(), "Attack");
    EXPECT_NEAR(r.pose().offset.x, 0.3f, 0.02f);
    EXPECT_EQ(r.pose().scale, (Vec2{1, 1}));  // missing tracks leave scale at 1
    EXPECT_FLOAT_EQ(r.pose().tint.a, 0.5f);
    EXPECT_EQ(r.frame(), "rooster_black_attack");
    r.rt->StepFrames(6);  // 0.2 s: the second sprite frame (from 0.18 s) shows
    EXPECT_EQ(r.frame(), "rooster_black_hit");

    r.rt->StepFrames(10);  // past 0.35 s: the clip is over
    EXPECT_EQ(r.animator->CurrentState(), "Idle");
    EXPECT_EQ(r.frame(), "");
    EXPECT_NEAR(r.pose().offset.x, 0, 1e-6f);
    EXPECT_EQ(r.animator->FiredTriggers(), std::vector<std::string>{"isAttack"});
}

TEST(Animator, TriggerTheStateCannotTakeYetIsDroppedAfterOneFrame) {
    // isChargeAttack is only taken from Charge. Fired with isCharge in the same frame it waits one frame and
    // is taken; fired on its own in Idle it must not leap out of a Charge that starts much later.
    AnimatedRooster r;
    r.animator->SetTrigger("isCharge");
    r.animator->SetTrigger("isChargeAttack");
    r.rt->Step();
    EXPECT_EQ(r.animator->CurrentState(), "Charge");
    r.rt->Step();
    EXPECT_EQ(r.animator->CurrentState(), "ChargeAttack");

    AnimatedRooster late;
    late.animator->SetTrigger("isChargeAttack");
    late.rt->StepFrames(2);
    late.animator->SetTrigger("isCharge");
    late.rt->StepFrames(3);
    EXPECT_EQ(late.animator->CurrentState(), "Charge");
}

TEST(Animator, BoolTransitionsDoNotRestartTheStateTheyHold) {
    AnimatedRooster r(R"({
      "defaultState": "Closed",
      "states": [ { "name": "Closed", "duration": 1, "loop": true, "sprites": [[0, "cage_closed"]] },
                  { "name": "Open", "duration": 5, "loop": true, "sprites": [[0, "cage_open"]] } ],
      "transitions": [ { "from": "Closed", "bool": "isOpen", "value": true, "to": "Open" },
                       { "from": "Any", "bool": "isOpen", "value": false, "to": "Closed" } ]
    })");
    r.rt->Step();
    EXPECT_EQ(r.animator->CurrentState(), "Closed");  // an unset bool reads false
    r.animator->SetBool("isOpen", true);
    EXPECT_TRUE(r.animator->GetBool("isOpen"));
    r.rt->StepFrames(30);
    EXPECT_EQ(r.animator->CurrentState(), "Open");
    EXPECT_NEAR(r.animator->StateTime(), 0.5f, 1e-3f);  // held true all along, entered once
    EXPECT_EQ(r.frame(), "cage_open");
    r.animator->SetBool("isOpen", false);
    r.rt->Step();
    EXPECT_EQ(r.animator->CurrentState(), "Closed");
    EXPECT_EQ(r.frame(), "cage_closed");
}

TEST(Animator, UnscaledControllerPlaysWhileTheGameIsFrozen) {
    struct Case {
        bool unscaledTime;
        float stateTimeAfter;  // ten frames at 1/60 s with time scale 0
    };
    for (Case c : {Case{true, 10.0f / 60}, Case{false, 0}}) {
        SCOPED_TRACE(c.unscaledTime);
        AnimatedRooster r(std::string(R"({ "unscaledTime": )") + (c.unscaledTime ? "true" : "false") +
                          R"(, "states": [ { "name": "Show", "duration": 5, "loop": true } ] })");
        r.rt->SetTimeScale(0);
        r.rt->StepFrames(10);
        EXPECT_EQ(r.animator->CurrentState(), "Show");  // the first state when none is named
        EXPECT_NEAR(r.animator->StateTime(), c.stateTimeAfter, 1e-4f);
    }
}

TEST(Animator, RemovingTheControllerResetsThePose) {
    AnimatedRooster r;
    r.animator->SetTrigger("isAttack");
    r.rt->StepFrames(6);
    ASSERT_NE(r.frame(), "");
    r.animator->SetController(nullptr);
    r.rt->Step();
    EXPECT_EQ(r.pose().offset, (Vec2{}));
    EXPECT_EQ(r.pose().tint, (Color{}));
    EXPECT_EQ(r.frame(), "");
}

// With calm motion asked for, a state moves by its "calm" share (offset, turn and stretch); its colours play
// in full. Without it, or without a share, the clip moves as written.
TEST(Animator, CalmMotionScalesAStatesMovementByItsShare) {
    struct Case {
        const char* calm;  // the state's "calm" entry
        bool reduced;
        float share;
    };
    for (Case c : {Case{R"("calm": 0.25,)", true, 0.25f}, Case{R"("calm": 0.25,)", false, 1},
                   Case{"", true, 1}, Case{R"("calm": 0,)", true, 0}}) {
        SCOPED_TRACE(std::string(c.calm) + (c.reduced ? " reduced" : ""));
        AnimatedRooster r(std::string(R"({ "states": [ { "name": "Hit", "duration": 9, "loop": true, )") +
                          c.calm +
                          R"( "tracks": { "offsetX": [[0, -0.8]], "rotation": [[0, 12]], "scaleY": [[0, 1.2]],
                                          "alpha": [[0, 0.5]] } } ] })");
        r.rt->access.reducedMotion = c.reduced;
        r.rt->Step();
        EXPECT_FLOAT_EQ(r.pose().offset.x, -0.8f * c.share);
        EXPECT_FLOAT_EQ(r.pose().rotation, 12 * c.share);
        EXPECT_FLOAT_EQ(r.pose().scale.y, 1 + 0.2f * c.share);
        EXPECT_FLOAT_EQ(r.pose().tint.a, 0.5f);
    }
}

// The animator looks up its object's drawing parts and a state's tracks once; what changes afterwards must
// still show: an image added while a clip plays, and the tracks of each state entered.
TEST(Animator, APartAddedWhileAClipPlaysShowsItsFramesAndEachStatePosesWithItsOwnTracks) {
    AnimatedRooster r;
    r.rt->StepFrames(30);  // half-way through Idle: offsetY only
    EXPECT_NEAR(r.pose().offset.y, 0.1f, 0.01f);
    EXPECT_EQ(r.pose().tint.a, 1.0f);
    Image& image = r.rt->Find("Rooster")->AddComponent<Image>();
    r.animator->SetTrigger("isAttack");
    r.rt->StepFrames(2);
    EXPECT_EQ(r.animator->CurrentState(), "Attack");
    EXPECT_EQ(r.pose().offset.y, 0.0f) << "Idle's track must not follow into Attack";
    EXPECT_GT(r.pose().offset.x, 0.0f);
    EXPECT_EQ(r.pose().tint.a, 0.5f);
    ASSERT_TRUE(image.animSprite);
    EXPECT_EQ(image.animSprite->name, "rooster_black_attack");
    r.rt->StepFrames(30);  // back in Idle
    EXPECT_EQ(r.animator->CurrentState(), "Idle");
    EXPECT_EQ(r.pose().offset.x, 0.0f);
    EXPECT_EQ(r.pose().tint.a, 1.0f);
    EXPECT_FALSE(image.animSprite);
}

TEST(AnimatorController, TextThatIsNoControllerGivesNothingAndAnErrorLine) {
    for (const char* text :
         {"", "not json at all", "[1, 2]", "{}", R"({"states": 3})", R"({"states": []})",
          R"({"states": [{"duration": 1}]})", R"({"states": [{"name": "A", "duration": "long"}]})",
          R"({"states": [{"name": "A", "tracks": {"offsetX": [[0]]}}]})"}) {
        SCOPED_TRACE(text);
        Headless h;
        EXPECT_FALSE(Parse(*h.rt, text, "Broken"));
        EXPECT_TRUE(h.rt->log.Contains("Not an animator controller: Broken"));
    }
}

// --- the controllers the game ships --------------------------------------------------------------------

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> StatesExpectedOf(const std::string& file) {
    if (file.rfind("Rooster_", 0) == 0) return {"Idle", "Attack", "Hit", "Charge", "ChargeAttack"};
    if (file.rfind("CritPanel_", 0) == 0) return {"Enter", "Show"};
    if (file == "Cage") return {"Closed", "Open"};
    if (file == "Pulse") return {"Pulse"};
    return {};
}

// The assets the game finds beside the test binary (the build tree's asset folder).
std::filesystem::path ShippedAssets() {
    return engine::FindAssetRoot().value_or("no-assets-found");
}

TEST(ShippedAnimators, EveryFileLoadsWithTheStatesAndSpritesTheGameUses) {
    Headless h;
    std::filesystem::path dir = ShippedAssets() / "animators";
    std::filesystem::path sprites = ShippedAssets() / "sprites";
    std::set<std::string> found;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        found.insert(name);
        SCOPED_TRACE(name);
        std::size_t logBefore = h.rt->log.Lines().size();
        auto c = Parse(*h.rt, ReadFile(entry.path()), name);
        ASSERT_TRUE(c);
        EXPECT_EQ(h.rt->log.Lines().size(), logBefore) << "warnings while loading";
        for (const std::string& state : StatesExpectedOf(name)) EXPECT_TRUE(c->Find(state)) << state;
        for (const AnimState& s : c->states)
            for (const auto& [time, sprite] : s.sprites)
                EXPECT_TRUE(std::filesystem::exists(sprites / (sprite + ".svg"))) << s.name << ": " << sprite;

        if (name.rfind("Rooster_", 0) == 0) {
            std::set<std::string> triggers;
            for (const AnimTransition& t : c->transitions) triggers.insert(t.trigger);
            EXPECT_EQ(triggers,
                      (std::set<std::string>{"isAttack", "isHit", "isCharge", "isChargeAttack", "isWin"}));
            EXPECT_TRUE(c->Find("Win")->loop);  // the winner celebrates until the next match
            EXPECT_TRUE(c->Find("Charge")->loop);
        }
        if (name.rfind("CritPanel_", 0) == 0) {
            EXPECT_TRUE(c->unscaledTime);
        }
        if (name == "Cage") {
            EXPECT_EQ(c->defaultState, "Closed");
            EXPECT_TRUE(std::any_of(c->transitions.begin(), c->transitions.end(), [](auto& t) {
                return t.boolName == "isOpen" && t.boolValue && t.to == "Open";
            }));
        }
    }
    for (const char* kind : {"Black", "White", "Peklat", "Ginaw", "Yare"})
        EXPECT_TRUE(found.count(std::string("Rooster_") + kind)) << kind;
    for (const char* name : {"CritPanel_Slash", "Cage", "Pulse"}) EXPECT_TRUE(found.count(name)) << name;

    // The intro portraits load their controllers by resource path.
    for (const char* path :
         {"Animators/CritPanel_Default", "Animators/CritPanel_White", "Animators/CritPanel_Peklat",
          "Animators/CritPanel_Ginaw", "Animators/CritPanel_Yare"})
        EXPECT_TRUE(h.rt->resources.LoadController(path)) << path;
}

TEST(ShippedAnimators, CageOpensOnItsBoolAndStaysOpen) {
    AnimatedRooster r(ReadFile(ShippedAssets() / "animators" / "Cage.json"));
    r.rt->Step();
    EXPECT_EQ(r.frame(), "cage_closed");
    r.animator->SetBool("isOpen", true);
    r.rt->StepSeconds(3);
    EXPECT_EQ(r.frame(), "cage_open");
    r.animator->SetBool("isOpen", false);
    r.rt->Step();
    EXPECT_EQ(r.frame(), "cage_closed");
}

}  // namespace
}  // namespace engine

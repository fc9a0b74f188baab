// Routines are how every timed sequence of the game is written; their waits and lifetimes must be exact.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

// Counts the frames at which each step of a routine ran.
struct Probe : Behaviour {
    std::vector<std::uint64_t> marks;
    // Leaves one mark as it starts and one after each wait, so a run to its end gives times + 1
    // marks. `wait` is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary would dangle after the first suspension. It is a function so that each
    // round builds a fresh awaiter.
    Routine Wait(std::function<detail::WaitAwaiter()> wait, int times = 1) {
        marks.push_back(runtime().time.frameCount);
        for (int i = 0; i < times; ++i) {
            co_await wait();
            marks.push_back(runtime().time.frameCount);
        }
    }
};

struct Fixture {
    // The scene inside `h` owns the object and the component; `host` and `probe` are plain
    // pointers, good only until a test destroys that object.
    Headless h;
    GameObject* host;
    Probe* probe;
    Fixture() {
        host = &h.scene().CreateObject("host");
        probe = &host->AddComponent<Probe>();
        h.rt->Step();  // frame 1: the probe starts
    }
};

TEST(Routine, RunsToItsFirstWaitWhenStarted) {
    // The mark is there before any further step, so StartRoutine itself runs the body up to its
    // first co_await, still in frame 1.
    Fixture f;
    f.probe->StartRoutine(f.probe->Wait([] { return Seconds(1); }));
    ASSERT_EQ(f.probe->marks.size(), 1u);
    EXPECT_EQ(f.probe->marks[0], 1u);
}

TEST(Routine, WaitsOfEachClockUnderTimeScales) {
    struct Case {
        const char* name;
        std::function<detail::WaitAwaiter()> wait;
        float timeScale;
        int framesToResume;  // -1: never within 600 frames
    } cases[] = {
        {"game 2s at scale 1", [] { return Seconds(2); }, 1, 120},
        {"game 2s at scale 0", [] { return Seconds(2); }, 0, -1},
        {"game 2s at scale 0.5", [] { return Seconds(2); }, 0.5f, 240},
        {"real 2s at scale 0", [] { return RealSeconds(2); }, 0, 120},
        {"real 1s at scale 3", [] { return RealSeconds(1); }, 3, 60},
        {"zero seconds is next frame", [] { return Seconds(0); }, 1, 1},
        {"next frame at scale 0", [] { return NextFrame(); }, 0, 1},
    };
    for (auto& c : cases) {
        Fixture f;
        // Set before the start, so the whole wait passes under this scale. At 60 frames a second,
        // 2 game seconds take 120 frames at scale 1 and 240 at 0.5, while a real wait takes the
        // same number at any scale.
        f.h.rt->SetTimeScale(c.timeScale);
        f.probe->StartRoutine(f.probe->Wait(c.wait));
        int frames = 0;
        // The second mark shows that the wait is over. The cap of 600 frames is what lets a wait
        // that never ends, such as game time at scale 0, leave the loop.
        while (f.probe->marks.size() < 2 && frames < 600) {
            f.h.rt->Step();
            ++frames;
        }
        // For -1 the frame count says nothing, as the loop merely ran out; the proof is that the
        // starting mark is still alone.
        if (c.framesToResume < 0)
            EXPECT_EQ(f.probe->marks.size(), 1u) << c.name;
        else
            EXPECT_EQ(frames, c.framesToResume) << c.name;
    }
}

TEST(Routine, UntilIsTestedOncePerFrameFromTheNext) {
    Fixture f;
    bool open = true;
    f.probe->StartRoutine(f.probe->Wait([&] { return Until([&] { return open; }); }));
    EXPECT_EQ(f.probe->marks.size(), 1u);  // even a condition already true waits a frame
    f.h.rt->Step();
    EXPECT_EQ(f.probe->marks.size(), 2u);
}

TEST(Routine, EndsWithItsHost) {
    struct Case {
        const char* name;
        // Each way of ending gets the object that hosts the routine, not the probe's own object,
        // which stays active throughout.
        std::function<void(Fixture&, GameObject& host)> end;
    } cases[] = {
        {"host deactivated", [](Fixture&, GameObject& host) { host.SetActive(false); }},
        {"parent deactivated",
         [](Fixture& f, GameObject& host) {
             // Only the parent is switched off, so the routine has to end through inherited
             // inactivity.
             auto& parent = f.h.scene().CreateObject("parent");
             host.SetParent(&parent);
             parent.SetActive(false);
         }},
        {"host destroyed", [](Fixture& f, GameObject& host) { f.h.rt->Destroy(host); }},
    };
    for (auto& c : cases) {
        // Started on another object from this behaviour, as the match starts a rooster's attack on itself.
        Fixture f;
        auto& other = f.h.scene().CreateObject("other");
        f.h.rt->Step();
        // The object StartRoutine is called on is the host, though the coroutine is a member of
        // the probe and writes the probe's marks.
        other.StartRoutine(f.probe->Wait([] { return Seconds(0.5); }, 10));
        // The routine starts in frame 2 and its half second is 30 frames, so it marks again in
        // frame 32. This stops at frame 33, inside the second wait, which would otherwise be over
        // in frame 62.
        f.h.rt->StepFrames(31);
        ASSERT_EQ(f.probe->marks.size(), 2u) << c.name;
        c.end(f, other);
        f.h.rt->StepFrames(300);
        EXPECT_EQ(f.probe->marks.size(), 2u) << c.name;
        EXPECT_EQ(f.h.rt->RunningRoutines(), 0u) << c.name;
    }
}

TEST(Routine, ReactivatingDoesNotRevive) {
    Fixture f;
    f.probe->StartRoutine(f.probe->Wait([] { return NextFrame(); }, 5));
    // No frame passes between the two calls, so the routine must end in SetActive(false) itself; a
    // check left to the next step would find the host active and carry on.
    f.host->SetActive(false);
    f.host->SetActive(true);
    f.h.rt->StepFrames(10);
    EXPECT_EQ(f.probe->marks.size(), 1u);
}

TEST(Routine, EndsWhenTheBehaviourItBelongsToIsDestroyed) {
    Fixture f;
    auto& other = f.h.scene().CreateObject("other");
    f.h.rt->Step();
    // Two lifetimes bear on this routine: its host `other`, which lives on, and the probe whose
    // member it is. The end of either must end it, since each resume would write to the probe's
    // marks.
    other.StartRoutine(f.probe->Wait([] { return NextFrame(); }, 100));
    f.h.rt->Destroy(*f.host);
    f.h.rt->StepFrames(5);  // the probe is gone; its routine on `other` must not touch it again
    EXPECT_EQ(f.h.rt->RunningRoutines(), 0u);
}

TEST(Routine, NotStartedOnAnInactiveHost) {
    Fixture f;
    f.host->SetActive(false);
    // Calling Wait only creates the coroutine; its body waits for StartRoutine. A refused start
    // returns 0 and leaves no mark at all, not even the one before the first wait.
    EXPECT_EQ(f.probe->StartRoutine(f.probe->Wait([] { return NextFrame(); })), 0u);
    EXPECT_TRUE(f.probe->marks.empty());
    EXPECT_TRUE(f.h.rt->log.Contains("inactive"));
}

TEST(Routine, AFailingRoutineIsLoggedAndEnds) {
    struct Thrower : Behaviour {
        Routine Fail() {
            // The wait puts the throw inside a later Step instead of inside StartRoutine, so it is
            // the frame loop that has to catch it.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    Headless h;
    auto& o = h.scene().CreateObject("o");
    auto& t = o.AddComponent<Thrower>();
    h.rt->Step();
    t.StartRoutine(t.Fail());
    h.rt->StepFrames(2);
    EXPECT_TRUE(h.rt->log.Contains("boom"));
    EXPECT_EQ(h.rt->RunningRoutines(), 0u);
}

TEST(Routine, SceneRoutinesEndBeforeItsObjectsAreFreed) {
    // A routine holding a handle into its scene must never see a freed object: the handle reads null or the
    // routine is gone.
    struct Watcher : Behaviour {
        Handle<GameObject> target;
        int resumes = 0;
        // Has no end of its own, so only the change of scene can bring the running count to 0.
        Routine Watch() {
            for (;;) {
                co_await NextFrame();
                ++resumes;
                // The handle is asked again after each wait; a pointer kept across co_await could
                // outlive its object.
                if (GameObject* t = target.get()) t->name += ".";
            }
        }
    };
    Headless h([](Scene& s) {
        auto& w = s.CreateObject("w").AddComponent<Watcher>();
        w.target = s.CreateObject("t").GetHandle();
    });
    h.rt->scenes.Register("Other", [](Scene&) {});
    h.rt->Step();
    // Valid only while the first scene lives, so it is not used after LoadScene.
    auto* w = h.rt->Find("w")->GetComponent<Watcher>();
    w->StartRoutine(w->Watch());
    h.rt->StepFrames(3);
    h.rt->scenes.LoadScene("Other");
    h.rt->StepFrames(3);
    EXPECT_EQ(h.rt->RunningRoutines(), 0u);
}

// --- routines that await routines -------------------------------------------------------------------------

// Writes "name@frame" as a routine starts, and again after each of its waits.
struct Steps : Behaviour {
    std::vector<std::string> log;
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(runtime().time.frameCount));
    }
    // `name` is by value because it is read again after the wait, when the caller's argument may
    // be gone.
    Routine Leg(std::string name, double seconds) {
        Mark(name);
        co_await Seconds(seconds);
        Mark(name + " done");
    }
    Routine Instant(std::string name) {
        Mark(name);
        // Without a co_ keyword this would be an ordinary function with no return value; co_return
        // makes it a coroutine that finishes without suspending.
        co_return;
    }
    Routine Fails() {
        co_await Seconds(0.5);
        throw std::runtime_error("leg broken");
    }
};

struct Composed {
    Headless h;
    Steps* steps;
    Composed() {
        steps = &h.scene().CreateObject("host").AddComponent<Steps>();
        h.rt->Step();  // frame 1
    }
    std::vector<std::string>& log() { return steps->log; }
};

// At 60 frames a second from frame 1, one second of game time is over at frame 61, two at frame 121.
TEST(RoutineJoin, AwaitedChildRunsAtOnceAndTheParentGoesOnTheFrameItFinishes) {
    struct Parent : Steps {
        Routine Run() {
            Mark("parent");
            co_await Leg("child", 1);
            Mark("parent again");
            co_await Instant("instant");  // a child that never waits: the parent does not wait either
            Mark("parent end");
        }
    };
    Headless h;
    auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
    h.rt->Step();
    p.StartRoutine(p.Run());
    // No step has run since the start, so parent and child both reach their first wait within
    // StartRoutine.
    EXPECT_EQ(p.log, (std::vector<std::string>{"parent@1", "child@1"}));
    // 59 steps lead to frame 60, one short of the child's second; the single step after them is
    // frame 61, where the child's end and the rest of the parent all happen.
    h.rt->StepFrames(59);
    EXPECT_EQ(p.log.size(), 2u);
    h.rt->Step();
    EXPECT_EQ(p.log, (std::vector<std::string>{"parent@1", "child@1", "child done@61", "parent again@61",
                                               "instant@61", "parent end@61"}));
    EXPECT_EQ(h.rt->RunningRoutines(), 0u);
}

TEST(RoutineJoin, AllOfWaitsForTheLastAnyOfForTheFirstAndEndsTheRest) {
    struct Parent : Steps {
        // 99 is no index of a two-child wait, so a result that was never assigned cannot pass for
        // a right one.
        std::size_t first = 99;
        Routine All() {
            co_await AllOf(Leg("slow", 2), Leg("quick", 1));
            Mark("all");
        }
        Routine Any() {
            first = co_await AnyOf(Leg("slow", 2), Leg("quick", 1));
            Mark("any");
        }
    };
    {
        Headless h;
        auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
        h.rt->Step();
        p.StartRoutine(p.All());
        h.rt->StepFrames(150);
        EXPECT_EQ(p.log, (std::vector<std::string>{"slow@1", "quick@1", "quick done@61", "slow done@121",
                                                   "all@121"}));
    }
    {
        Headless h;
        auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
        h.rt->Step();
        p.StartRoutine(p.Any());
        // Runs to frame 151, past frame 121, so a slow leg left running would have written its
        // "done" line.
        h.rt->StepFrames(150);
        // The result is the position among the arguments, not the order of finishing: "quick" is
        // second in the list, hence 1.
        EXPECT_EQ(p.first, 1u);
        EXPECT_EQ(p.log, (std::vector<std::string>{"slow@1", "quick@1", "quick done@61", "any@61"}));
        EXPECT_EQ(h.rt->RunningRoutines(), 0u);
    }
}

TEST(RoutineJoin, TimeoutEndsTheChildOrReportsItFinished) {
    struct Parent : Steps {
        std::vector<bool> results;
        Routine Run(double limit, double leg) {
            // Yields true when the leg ends within the limit and false when the limit cuts it off.
            // With limit 2 and leg 1 the parent goes on in frame 61, without sitting out the
            // limit.
            results.push_back(co_await Timeout(limit, Leg("leg", leg)));
            Mark("after");
        }
    };
    struct Case {
        double limit, leg;
        bool finished;
        std::vector<std::string> log;
    } cases[] = {
        {1, 2, false, {"leg@1", "after@61"}},
        {2, 1, true, {"leg@1", "leg done@61", "after@61"}},
    };
    for (const auto& c : cases) {
        Headless h;
        auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
        h.rt->Step();
        p.StartRoutine(p.Run(c.limit, c.leg));
        h.rt->StepFrames(200);
        EXPECT_EQ(p.results, std::vector<bool>{c.finished}) << c.limit;
        EXPECT_EQ(p.log, c.log) << c.limit;
    }
}

TEST(RoutineJoin, WaitsMixWithRoutinesAndTimeoutFollowsItsClock) {
    struct Parent : Steps {
        std::size_t first = 99;
        bool finished = true;
        Routine Run() {
            // A plain wait can stand beside a routine and counts as a child with its own index. At
            // scale 0 the leg's game time stands still, so the real second wins in frame 61 with
            // index 1.
            first = co_await AnyOf(Leg("leg", 5), RealSeconds(1));
            Mark("real");
            // Were the limit counted in real time, it would run out in frame 121 and "never" would
            // be written well within the 300 frames.
            finished = co_await Timeout(1, Leg("frozen", 0.5));  // game time stands still at scale 0
            Mark("never");
        }
    };
    Headless h;
    auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
    h.rt->Step();
    h.rt->SetTimeScale(0);
    p.StartRoutine(p.Run());
    h.rt->StepFrames(300);
    EXPECT_EQ(p.first, 1u);
    EXPECT_EQ(p.log, (std::vector<std::string>{"leg@1", "real@61", "frozen@61"}));
}

TEST(RoutineJoin, AFailingChildFailsItsParent) {
    struct Parent : Steps {
        Routine Run() {
            // Fails throws in frame 31, long before the leg's end in frame 121. AllOf does not
            // wait for the leg: the error passes up through the parent, and the leg ends without
            // its "done" line.
            co_await AllOf(Leg("leg", 2), Fails());
            Mark("never");
        }
    };
    Headless h;
    auto& p = h.scene().CreateObject("host").AddComponent<Parent>();
    h.rt->Step();
    p.StartRoutine(p.Run());
    h.rt->StepFrames(200);
    EXPECT_TRUE(h.rt->log.Contains("leg broken"));
    EXPECT_EQ(p.log, (std::vector<std::string>{"leg@1"}));
    EXPECT_EQ(h.rt->RunningRoutines(), 0u);
}

TEST(RoutineJoin, ChildrenEndWithTheParentsHost) {
    Composed c;
    struct Parent : Steps {
        Routine Run() {
            co_await AllOf(Leg("a", 1), Leg("b", 2));
            Mark("never");
        }
    };
    auto& p = c.steps->gameObject().AddComponent<Parent>();
    // This second step gives the new component its first frame, so the legs start in frame 2 and
    // not 1.
    c.h.rt->Step();
    p.StartRoutine(p.Run());
    // Frame 32: both legs are still waiting, as the shorter one would finish in frame 62.
    c.h.rt->StepFrames(30);
    c.steps->gameObject().SetActive(false);
    c.h.rt->StepFrames(200);
    EXPECT_EQ(p.log, (std::vector<std::string>{"a@2", "b@2"}));
    EXPECT_EQ(c.h.rt->RunningRoutines(), 0u);
}

TEST(RoutineJoin, AChildWhoseBehaviourIsGoneEndsAndCountsAsFinished) {
    // The match's pattern: the manager awaits a rooster's routine; the rooster dies and is destroyed.
    struct Parent : Steps {
        Steps* other = nullptr;
        Routine Run() {
            // `other` is read once, to create the leg, and not after the wait, when it may point
            // to a destroyed component. The leg marks the other component's log, so this one's
            // holds only "parent on".
            co_await other->Leg("other", 5);
            Mark("parent on");
        }
    };
    Composed c;
    auto& otherObject = c.h.scene().CreateObject("other");
    auto& other = otherObject.AddComponent<Steps>();
    auto& p = c.steps->gameObject().AddComponent<Parent>();
    c.h.rt->Step();
    p.other = &other;
    p.StartRoutine(p.Run());
    // The leg starts in frame 2 and would last until frame 302; at frame 12 it is far from done,
    // so only the destruction can release the parent.
    c.h.rt->StepFrames(10);
    c.h.rt->Destroy(otherObject);  // gone at the end of frame 13
    c.h.rt->StepFrames(2);
    EXPECT_EQ(p.log, (std::vector<std::string>{"parent on@14"}));
    EXPECT_EQ(c.h.rt->RunningRoutines(), 0u);
}

}  // namespace
}  // namespace engine

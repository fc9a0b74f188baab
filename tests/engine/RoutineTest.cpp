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
    Routine Wait(std::function<detail::WaitAwaiter()> wait, int times = 1) {
        marks.push_back(runtime().time.frameCount);
        for (int i = 0; i < times; ++i) {
            co_await wait();
            marks.push_back(runtime().time.frameCount);
        }
    }
};

struct Fixture {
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
        f.h.rt->SetTimeScale(c.timeScale);
        f.probe->StartRoutine(f.probe->Wait(c.wait));
        int frames = 0;
        while (f.probe->marks.size() < 2 && frames < 600) {
            f.h.rt->Step();
            ++frames;
        }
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
        std::function<void(Fixture&, GameObject& host)> end;
    } cases[] = {
        {"host deactivated", [](Fixture&, GameObject& host) { host.SetActive(false); }},
        {"parent deactivated",
         [](Fixture& f, GameObject& host) {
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
        other.StartRoutine(f.probe->Wait([] { return Seconds(0.5); }, 10));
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
    f.host->SetActive(false);
    f.host->SetActive(true);
    f.h.rt->StepFrames(10);
    EXPECT_EQ(f.probe->marks.size(), 1u);
}

TEST(Routine, EndsWhenTheBehaviourItBelongsToIsDestroyed) {
    Fixture f;
    auto& other = f.h.scene().CreateObject("other");
    f.h.rt->Step();
    other.StartRoutine(f.probe->Wait([] { return NextFrame(); }, 100));
    f.h.rt->Destroy(*f.host);
    f.h.rt->StepFrames(5);  // the probe is gone; its routine on `other` must not touch it again
    EXPECT_EQ(f.h.rt->RunningRoutines(), 0u);
}

TEST(Routine, NotStartedOnAnInactiveHost) {
    Fixture f;
    f.host->SetActive(false);
    EXPECT_EQ(f.probe->StartRoutine(f.probe->Wait([] { return NextFrame(); })), 0u);
    EXPECT_TRUE(f.probe->marks.empty());
    EXPECT_TRUE(f.h.rt->log.Contains("inactive"));
}

TEST(Routine, AFailingRoutineIsLoggedAndEnds) {
    struct Thrower : Behaviour {
        Routine Fail() {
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
        Routine Watch() {
            for (;;) {
                co_await NextFrame();
                ++resumes;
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
    auto* w = h.rt->Find("w")->GetComponent<Watcher>();
    w->StartRoutine(w->Watch());
    h.rt->StepFrames(3);
    h.rt->scenes.LoadScene("Other");
    h.rt->StepFrames(3);
    EXPECT_EQ(h.rt->RunningRoutines(), 0u);
}

}  // namespace
}  // namespace engine

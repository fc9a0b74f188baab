// Objects: activity, the tree, positions and destruction at the end of the frame.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

struct Lifecycle : Behaviour {
    // Points at the test's own list, which is declared before the Headless and so outlives the
    // behaviour writing to it.
    std::vector<std::string>* events;
    explicit Lifecycle(std::vector<std::string>* e) : events(e) {}
    void OnEnable() override { events->push_back("enable"); }
    void Start() override { events->push_back("start@" + std::to_string(runtime().time.frameCount)); }
    void Update() override { events->push_back("tick@" + std::to_string(runtime().time.frameCount)); }
};

TEST(GameObject, StartOnceBeforeTheFirstTickAndOnlyWhenActive) {
    std::vector<std::string> events;
    Headless h([&](Scene& s) {
        auto& o = s.CreateObject("o");
        o.AddComponent<Lifecycle>(&events);
        // Switched off while the scene is still being built, before any OnEnable has run, so not
        // even "enable" is logged.
        o.SetActive(false);
    });
    h.rt->StepFrames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(h.rt->Find("o"), nullptr);  // inactive: not found
    // The false argument lets the search return inactive objects; the default would give null
    // here, as the check above shows for the runtime's Find.
    h.scene().Find("o", false)->SetActive(true);
    h.rt->StepFrames(2);
    // Two frames passed while the object was inactive, so its first active frame is number 3.
    // Start and the first Update share that frame, and Start does not come again in frame 4.
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "start@3", "tick@3", "tick@4"}));
}

TEST(GameObject, EnableWaitsForTheWholeSceneToBeBuilt) {
    // A behaviour's OnEnable sees the objects built after it in the same scene.
    struct Looks : Behaviour {
        bool sawLater = false;
        void OnEnable() override {
            // If OnEnable ran as soon as the component was added, "later" would not exist yet and
            // this would stay false.
            sawLater = runtime().scenes.ActiveScene() && gameObject().scene().Find("later");
        }
    };
    Headless h([](Scene& s) {
        s.CreateObject("early").AddComponent<Looks>();
        s.CreateObject("later");
    });
    // No frame is stepped first: OnEnable has already run by the time the Headless is constructed.
    EXPECT_TRUE(h.rt->Find("early")->GetComponent<Looks>()->sawLater);
}

// A kind nothing derives from is found by its exact type, a base kind by any of its kinds: the first in the
// order the parts were added.
TEST(GameObject, GetComponentFindsTheFirstPartOfTheAskedKind) {
    // Takes slot 0 without being a Graphic, so the two base-kind lookups below must differ:
    // Behaviour finds this part, Graphic skips it and finds the Label in slot 1.
    struct Still : Behaviour {};
    Headless h([](Scene& s) {
        auto& o = s.CreateObject("o");
        o.AddComponent<Still>();
        o.AddComponent<Label>().text = "first";
        o.AddComponent<Image>();
        o.AddComponent<Label>().text = "second";
    });
    GameObject& o = *h.rt->Find("o");
    ASSERT_TRUE(o.GetComponent<Label>());
    EXPECT_EQ(o.GetComponent<Label>()->text, "first");
    EXPECT_EQ(o.GetComponent<Image>(), o.Components()[2].get());
    EXPECT_EQ(o.GetComponent<Graphic>(), o.GetComponent<Label>());
    EXPECT_EQ(o.GetComponent<Behaviour>(), o.Components()[0].get());
    EXPECT_FALSE(o.GetComponent<Button>());
    EXPECT_FALSE(o.GetComponent<SpriteRenderer>());
    std::vector<Graphic*> graphics;
    o.GetComponentsInChildren(graphics);
    // Two labels and one image. The object has no children, so the count also shows that the
    // search includes the object it starts from.
    EXPECT_EQ(graphics.size(), 3u);
    std::vector<Label*> labels;
    o.GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->text, "second");
}

TEST(GameObject, DestroyedChildStaysChildZeroUntilTheEndOfTheFrame) {
    struct Replacer : Behaviour {
        std::string seenAfterDestroy;
        void Update() override {
            GameObject* anchor = runtime().Find("anchor");
            // Acts in the second frame only; otherwise each Update would destroy and add another
            // child.
            if (runtime().time.frameCount != 2) return;
            // Destroy only marks the child, so "first" keeps index 0 and "second" is added at
            // index 1. That is why the string reads "first,2" within this frame.
            runtime().Destroy(*anchor->GetChild(0));
            anchor->CreateChild("second");
            seenAfterDestroy = anchor->GetChild(0)->name + "," + std::to_string(anchor->ChildCount());
        }
    };
    Headless h([](Scene& s) {
        s.CreateObject("anchor").CreateChild("first");
        s.CreateObject("r").AddComponent<Replacer>();
    });
    h.rt->StepFrames(2);
    auto* r = h.rt->Find("r")->GetComponent<Replacer>();
    EXPECT_EQ(r->seenAfterDestroy, "first,2");
    GameObject* anchor = h.rt->Find("anchor");
    // The end of frame 2 removed "first", and "second" moved down to index 0.
    ASSERT_EQ(anchor->ChildCount(), 1u);
    EXPECT_EQ(anchor->GetChild(0)->name, "second");
}

TEST(GameObject, HandlesReadNullOnceDestroyed) {
    Headless h;
    auto& o = h.scene().CreateObject("o");
    auto& child = o.CreateChild("c");
    Handle<GameObject> ho = o.GetHandle(), hc = child.GetHandle();
    h.rt->Destroy(o);
    // Between Destroy and the end of the frame the handle still reads as live, so code holding one
    // has to ask IsBeingDestroyed to tell the difference.
    EXPECT_TRUE(ho);
    EXPECT_TRUE(ho->IsBeingDestroyed());
    h.rt->Step();
    EXPECT_FALSE(ho);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(hc);
}

TEST(GameObject, DestroyAfterADelayOfGameTime) {
    Headless h;
    auto handle = h.scene().CreateObject("o").GetHandle();
    h.rt->Destroy(*handle, 1.0f);
    h.rt->SetTimeScale(0);
    // 120 frames are two seconds of real time, twice the delay, but at time scale 0 none of it
    // counts.
    h.rt->StepFrames(120);
    EXPECT_TRUE(handle);
    h.rt->SetTimeScale(1);
    // 59 frames of 1/60 s come to about 0.983 s, just short of the delay. The sixtieth completes
    // the second, and the object is gone by the end of that same frame.
    h.rt->StepFrames(59);
    EXPECT_TRUE(handle);
    h.rt->StepFrames(1);
    EXPECT_FALSE(handle);
}

TEST(GameObject, ReparentingKeepsTheWorldPosition) {
    Headless h;
    auto& anchor = h.scene().CreateObject("anchor");
    anchor.localPosition = {-3, -2, 0};
    anchor.localScale = {2, 2, 1};
    auto& copy = h.scene().CreateObject("copy");
    copy.SetPosition({-3, -2, 0});
    copy.SetParent(&anchor);
    EXPECT_EQ(copy.Position(), (Vec3{-3, -2, 0}));
    // The local position is worked out from the kept world position: the offset from the anchor,
    // (0, 0), divided by its scale of 2.
    EXPECT_EQ(copy.localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(anchor.GetChild(0), &copy);
    copy.SetParent(nullptr);
    EXPECT_EQ(copy.Position(), (Vec3{-3, -2, 0}));
    EXPECT_EQ(anchor.ChildCount(), 0u);
    copy.localPosition = {1, 2, 0};
    // With false the local position is kept instead, so the object moves in the world: x is -3 + 2
    // * 1 = -1 and y is -2 + 2 * 2 = 2.
    copy.SetParent(&anchor, false);
    EXPECT_EQ(copy.Position(), (Vec3{-1, 2, 0}));
}

TEST(GameObject, FindSeesActiveObjectsOfEveryLoadedScene) {
    Headless h([](Scene& s) {
        auto& hidden = s.CreateObject("panel");
        hidden.CreateChild("deep");
        hidden.SetActive(false);
    });
    h.rt->scenes.Register("Extra", [](Scene& s) { s.CreateObject("extra"); });
    // This load adds "Extra" beside the scene already there, which is why "Test" can still be
    // fetched below. The frames stepped next give the load time to finish.
    h.rt->scenes.LoadSceneAsync("Extra");
    h.rt->StepFrames(2);
    EXPECT_NE(h.rt->Find("extra"), nullptr);
    EXPECT_EQ(h.rt->Find("deep"), nullptr);  // under an inactive parent
    // Searching with false does reach below an inactive parent, which proves "deep" exists and was
    // only hidden from the search above.
    EXPECT_NE(h.rt->scenes.Get("Test")->Find("deep", false), nullptr);
}

}  // namespace
}  // namespace engine

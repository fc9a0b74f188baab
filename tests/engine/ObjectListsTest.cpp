// The engine's lists follow the tree: what ticks, animates and collides is what is active now, after objects
// are added, activated, deactivated, moved under another parent or destroyed, in tree order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "support/Headless.h"

namespace {

using namespace engine;
using roost::test::Headless;

// Records which objects tick, and in what order, while the tree is changed between frames. Each
// Ticker adds its object's name through this pointer, which the fixture aims at its own list;
// Frame empties the list, runs one step and returns the names. The last test asks physics instead,
// and checks which colliders overlap a point.
std::vector<std::string>* gTicks = nullptr;

struct Ticker : Behaviour {
    void Update() override { gTicks->push_back(gameObject().name); }
};

class ObjectListsTest : public ::testing::Test {
protected:
    ObjectListsTest()
        : h([](Scene& s) {
              // Tree order is A, B, C, then Child; Parent has no Ticker and so never appears in a
              // list of names.
              for (const char* name : {"A", "B", "C"}) s.CreateObject(name).AddComponent<Ticker>();
              s.CreateObject("Parent").CreateChild("Child").AddComponent<Ticker>();
          }) {
        // Must come before the first step, as Update writes through the pointer without checking
        // it.
        gTicks = &ticks;
    }
    ~ObjectListsTest() override { gTicks = nullptr; }
    std::vector<std::string> Frame() {
        ticks.clear();
        h.rt->Step();
        return ticks;
    }
    // Passing false lets inactive objects be found too, which the tests need to switch B back on.
    // The name must exist, since the result is dereferenced unchecked.
    GameObject& Get(const char* name) { return *h.scene().Find(name, false); }

    // Declared before the runtime and so destroyed after it.
    std::vector<std::string> ticks;
    Headless h;
};

using Names = std::vector<std::string>;

TEST_F(ObjectListsTest, TicksFollowActivationParentingAndDestruction) {
    EXPECT_EQ(Frame(), (Names{"A", "B", "C", "Child"}));
    Get("B").SetActive(false);
    EXPECT_EQ(Frame(), (Names{"A", "C", "Child"}));
    Get("Parent").SetActive(false);
    EXPECT_EQ(Frame(), (Names{"A", "C"}));
    Get("B").SetActive(true);
    Get("C").SetParent(&Get("Parent"));  // under an inactive parent: no more ticks
    EXPECT_EQ(Frame(), (Names{"A", "B"}));
    Get("Parent").SetActive(true);
    EXPECT_EQ(Frame(), (Names{"A", "B", "Child", "C"})) << "tree order: C is now the parent's second child";
    // The extra step carries out the destruction; the names compared come from the frame after it.
    h.rt->Destroy(Get("A"));
    h.rt->Step();
    EXPECT_EQ(Frame(), (Names{"B", "Child", "C"}));
}

TEST_F(ObjectListsTest, AddedBehavioursAndObjectsJoinFromTheirFirstStartedFrame) {
    Frame();
    Get("A").CreateChild("New").AddComponent<Ticker>();
    // New is a child of A, so it ticks straight after A and before B, though it was added last.
    EXPECT_EQ(Frame(), (Names{"A", "New", "B", "C", "Child"}));
    Get("B").GetComponent<Ticker>()->enabled = false;
    EXPECT_EQ(Frame(), (Names{"A", "New", "C", "Child"}));
}

TEST_F(ObjectListsTest, CollidersFoundAreTheActiveOnesWhereTheyAreNow) {
    GameObject& a = Get("A");
    a.AddComponent<CircleCollider2D>().radius = 0.5f;
    GameObject& b = Get("B");
    b.localPosition = {5, 0, 0};
    b.AddComponent<BoxCollider2D>();
    auto names = [&](Vec2 at) {
        Names out;
        // The mask has every bit set, so no layer is left out.
        for (auto& c : h.rt->physics.OverlapCircleAll(at, 0.1f, ~0u)) out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names({0, 0}), (Names{"A"}));
    EXPECT_EQ(names({5, 0}), (Names{"B"}));
    // No step runs between the move and the query, so the query itself must use the new position.
    b.localPosition = {0, 0, 0};  // moved this frame: counts at once
    EXPECT_EQ(names({0, 0}), (Names{"A", "B"}));
    a.SetActive(false);
    EXPECT_EQ(names({0, 0}), (Names{"B"}));
    a.SetActive(true);
    h.rt->Destroy(b);
    h.rt->Step();
    EXPECT_EQ(names({0, 0}), (Names{"A"}));
}

}  // namespace

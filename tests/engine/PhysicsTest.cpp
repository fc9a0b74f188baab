// Rigid bodies pushed by forces land on the ground again; overlap queries see the objects' layers and
// positions as they are at the moment of the call; bodies follow objects moved by game code and leave with
// their objects.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

// Keeps the order of the hits, so the tests that compare its result also fix the order in which a
// query reports them. A handle that no longer resolves shows up as "<gone>" instead of being
// dropped, so a stale hit fails the comparison.
std::vector<std::string> Names(const std::vector<Handle<Collider2D>>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (auto& h : hits) names.push_back(h ? h->gameObject().name : "<gone>");
    return names;
}

// A 1 kg rooster-sized body standing on a wide static ground box whose top is at y = 0.
void BuildYard(Scene& s) {
    GameObject& ground = s.CreateObject("Ground");
    // The box is centred and 1 high, so a centre at -0.5 puts its top at 0; it spans x from -20 to
    // 20.
    ground.localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider2D>().size = {40, 1};

    GameObject& rooster = s.CreateObject("Rooster");
    // With radius 0.5 the circle just touches the ground from the start. The z of 3 plays no part
    // in the simulation and is there so a test can check that it comes through unchanged.
    rooster.localPosition = {0, 0.5f, 3};
    rooster.AddComponent<Rigidbody2D>();
    rooster.AddComponent<CircleCollider2D>().radius = 0.5f;
}

TEST(Physics, ForcePushLiftsARestingBodyAndItLandsAgain) {
    Headless h(BuildYard);
    GameObject& rooster = *h.rt->Find("Rooster");
    h.rt->StepSeconds(1);  // settle on the ground
    // The later bounds are taken from this measured height, not from 0.5, because the settled body
    // may rest slightly off the exact contact height.
    float rest = rooster.Position().y;
    ASSERT_NEAR(rest, 0.5f, 0.05f);

    // 100 N for 0.02 s on 1 kg gives about 2 m/s; under earth-like gravity that rises roughly 2 *
    // 2 / (2 * 9.8) = 0.2, which lies between the two bounds below.
    rooster.GetComponent<Rigidbody2D>()->AddForce({0, 100});
    float highest = rest;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        h.rt->Step();
        // The peak has to be tracked on the way: by the end the body is back at rest, which looks
        // the same as a push that did nothing.
        highest = std::max(highest, rooster.Position().y);
    }
    EXPECT_GT(highest, rest + 0.1f);  // 100 N over one 0.02 s step: about 2 m/s up
    EXPECT_LT(highest, rest + 0.5f);  // ...and not kept pushing after that step
    EXPECT_NEAR(rooster.Position().y, rest, 0.01f);
    EXPECT_NEAR(rooster.GetComponent<Rigidbody2D>()->Velocity().y, 0, 0.05f);
    EXPECT_EQ(rooster.Position().z, 3);  // drawing depth is the game's, not the simulation's
}

TEST(Physics, ForceActsOverOneStepWhileAnImpulseActsAtOnce) {
    struct Case {
        ForceMode mode;
        float mass;
        float velocityAfter;  // push of 10 along y, one 0.02 s step, no gravity
    };
    // A force changes the velocity by push * time / mass, so 10 * 0.02 / 2 = 0.1; an impulse
    // leaves time out, so 10 / 2 = 5.
    for (Case c : {Case{ForceMode::Force, 1, 0.2f}, Case{ForceMode::Impulse, 1, 10},
                   Case{ForceMode::Force, 2, 0.1f}, Case{ForceMode::Impulse, 2, 5}}) {
        SCOPED_TRACE(std::string(c.mode == ForceMode::Force ? "force" : "impulse") + " mass " +
                     std::to_string(c.mass));
        Headless h([&](Scene& s) {
            GameObject& o = s.CreateObject("Body");
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.mass = c.mass;
            // Gravity would add about 0.2 per step, as much as the force cases expect, and hide
            // the result.
            rb.gravityScale = 0;
            o.AddComponent<CircleCollider2D>();
        });
        auto* rb = h.rt->Find("Body")->GetComponent<Rigidbody2D>();
        rb->AddForce({0, 10}, c.mode);
        // Steps the simulation directly, not through the runtime's frames, so exactly one step of
        // a known length runs between the push and the check.
        h.rt->physics.Step(0.02f);
        EXPECT_NEAR(rb->Velocity().y, c.velocityAfter, 1e-4f);
        h.rt->physics.Step(0.02f);
        EXPECT_NEAR(rb->Velocity().y, c.velocityAfter, 1e-4f);  // spent: nothing more the next step
    }
}

TEST(Physics, VelocitySetBeforeTheFirstStepIsKept) {
    Headless h([](Scene& s) {
        auto& rb = s.CreateObject("Body").AddComponent<Rigidbody2D>();
        rb.gravityScale = 0;
        // Set while the scene is still being built, before any step has run; the value must be
        // readable straight away and still drive the first step, which moves the body 3 * 0.02 =
        // 0.06.
        rb.SetVelocity({3, 0});
    });
    auto* rb = h.rt->Find("Body")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->Velocity(), (Vec2{3, 0}));
    h.rt->physics.Step(0.02f);
    EXPECT_NEAR(rb->Velocity().x, 3, 1e-5f);
    EXPECT_NEAR(h.rt->Find("Body")->Position().x, 0.06f, 1e-5f);
}

TEST(Physics, ObjectMovedByGameCodeCarriesItsBodyAndKeepsItsVelocity) {
    Headless h([](Scene& s) {
        GameObject& anchor = s.CreateObject("Anchor");
        anchor.localPosition = {-4, 0, 0};
        GameObject& o = s.CreateObject("Body");
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.gravityScale = 0;
        rb.SetVelocity({1, 0});
        o.AddComponent<CircleCollider2D>();
    });
    GameObject& body = *h.rt->Find("Body");
    // This step takes x to 0.02, so the simulation already holds a position of its own that the
    // teleport must override.
    h.rt->physics.Step(0.02f);

    body.SetPosition({10, 5, 0});  // a teleport
    h.rt->physics.Step(0.02f);
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 5, 1e-4f);

    // Only the parent changes here; nobody sets the body's own position. The local x of 10.02 now
    // means 6.02 in the world, and one step at 1 unit per second makes it 6.04.
    body.SetParent(h.rt->Find("Anchor"), false);  // same local position, now 4 to the left
    h.rt->physics.Step(0.02f);
    EXPECT_NEAR(body.Position().x, 10.02f - 4 + 0.02f, 1e-4f);
    EXPECT_NEAR(body.GetComponent<Rigidbody2D>()->Velocity().x, 1, 1e-5f);
}

TEST(Physics, DestroyedGroundLetsTheBodyFall) {
    Headless h(BuildYard);
    GameObject& rooster = *h.rt->Find("Rooster");
    h.rt->StepSeconds(0.5);
    // Taken away only after the rooster has rested on it, so a contact that already exists must
    // let go. Half a second of free fall is about 1.2, which takes the centre from 0.5 to well
    // below 0.
    h.rt->Destroy(*h.rt->Find("Ground"));
    h.rt->StepSeconds(0.5);
    EXPECT_LT(rooster.Position().y, 0);
}

TEST(Physics, InactiveBodyStandsStillAndResumesWhenActivated) {
    Headless h(BuildYard);
    // With no ground from the outset, being inactive is all that can hold the rooster up.
    h.rt->Destroy(*h.rt->Find("Ground"));
    GameObject& rooster = *h.rt->Find("Rooster");
    rooster.SetActive(false);
    h.rt->StepSeconds(0.5);
    // Compared exactly: an inactive body must not drift even by a rounding error.
    EXPECT_EQ(rooster.Position().y, 0.5f);
    rooster.SetActive(true);
    h.rt->StepSeconds(0.5);
    EXPECT_LT(rooster.Position().y, 0);
}

TEST(Physics, SceneReloadsAndTeardownWithLiveBodies) {
    // Bodies must go with their scene, and components outliving the simulation must not reach into it.
    Headless h(BuildYard);
    h.rt->StepSeconds(0.2);
    h.rt->scenes.LoadScene("Test");
    h.rt->StepSeconds(0.2);
    h.rt->scenes.LoadNow("Test");
    // The rooster is looked up again after the load, since a reference from before it would belong
    // to the scene that was replaced.
    h.rt->Find("Rooster")->GetComponent<Rigidbody2D>()->AddForce({0, 100});
    h.rt->StepSeconds(0.2);
    // Checked 0.2 s after the push, while the rooster is still near the top of its hop; a new body
    // that ignored the force would stay at about 0.5.
    EXPECT_GT(h.rt->Find("Rooster")->Position().y, 0.55f);
}

// The game's own stand-ins for Box2D's profile timers are the ones the library's stepping calls: were the
// library's bound instead (a Box2D linked without going through the symbol table), every step would read the
// clock again about ten times. A contact callback that takes 3 ms would show in the real profile.
TEST(Physics, BoxStepsReadNoClockForTheirProfile) {
    struct SlowContacts : b2ContactListener {
        int seen = 0;
        void BeginContact(b2Contact*) override {
            ++seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    } slow;
    b2World world(b2Vec2(0, -10));
    world.SetContactListener(&slow);
    b2BodyDef groundDef;
    b2PolygonShape groundBox;
    groundBox.SetAsBox(10, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundBox, 0);
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(0, 0.9f);
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    world.CreateBody(&ballDef)->CreateFixture(&ball, 1);

    world.Step(1.0f / 60, 8, 3);  // the profile is the last step's
    ASSERT_EQ(slow.seen, 1) << "the ball touches the ground, so the slow callback ran inside the step";
    EXPECT_EQ(world.GetProfile().step, 0.0f);
    EXPECT_EQ(world.GetProfile().collide, 0.0f);
    b2Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}

// --- overlap queries -----------------------------------------------------------------------------------

// Blue on Chicken1 at the origin, red on Chicken2 one unit to the right, a Default post far away.
void BuildRing(Scene& s) {
    // The layer numbers must agree with the names the queries use: 1 is found through Chicken1 and
    // 2 through Chicken2. None of these objects has a Rigidbody2D, so the queries must work on
    // colliders alone.
    GameObject& blue = s.CreateObject("Blue");
    blue.layer = 1;
    blue.AddComponent<CircleCollider2D>().radius = 0.5f;

    GameObject& red = s.CreateObject("Red");
    red.layer = 2;
    // The box covers x from 0.5 to 1.5 and so meets the blue circle's rim at 0.5, where the
    // queries are centred; a radius of 0.3 reaches both.
    red.localPosition = {1, 0, 0};
    red.AddComponent<BoxCollider2D>().size = {1, 1};

    GameObject& post = s.CreateObject("Post");
    // The post is 0.35 above the query point (0.5, 0), within the 0.3 + 0.1 at which the circles
    // touch, so only its layer keeps it out of the chicken queries.
    post.localPosition = {0.5f, 0.35f, 0};
    post.AddComponent<CircleCollider2D>().radius = 0.1f;
}

TEST(PhysicsQuery, OverlapSeesOnlyTheMaskedLayers) {
    Headless h(BuildRing);
    const Layers& layers = h.rt->layers;
    struct Case {
        std::uint32_t mask;
        std::vector<std::string> expected;
    };
    // Lives across the cases on purpose. The last one has an unknown layer and expects nothing, so
    // it fails if the post found just before is still in the list.
    std::vector<Handle<Collider2D>> reused;
    for (const Case& c :
         {Case{layers.GetMask("Chicken1"), {"Blue"}}, Case{layers.GetMask("Chicken2"), {"Red"}},
          Case{layers.GetMask({"Chicken2", "Chicken1"}), {"Blue", "Red"}},
          Case{layers.GetMask("Default"), {"Post"}}, Case{layers.GetMask("NoSuchLayer"), {}}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(h.rt->physics.OverlapCircleAll({0.5f, 0}, 0.3f, c.mask)), c.expected);
        // The form a rooster asks every frame fills one list again: nothing of the last query stays.
        h.rt->physics.OverlapCircleAll({0.5f, 0}, 0.3f, c.mask, reused);
        EXPECT_EQ(Names(reused), c.expected);
    }
}

TEST(PhysicsQuery, OverlapReadsLayersAndPositionsAsTheyAreNow) {
    // The change and the query happen in the same tick, after the simulation has already seen the objects.
    struct Swapper : Behaviour {
        std::vector<std::string> afterLayerChange, afterMove;
        void Update() override {
            // Acts on a single frame, so the two lists are filled once and not overwritten by
            // later ticks.
            if (runtime().time.frameCount != 3) return;
            GameObject& blue = *runtime().Find("Blue");
            std::uint32_t red = runtime().layers.GetMask("Chicken2");
            blue.layer = runtime().layers.NameToLayer("Chicken2");
            afterLayerChange = Names(runtime().physics.OverlapCircleAll({0.5f, 0}, 0.3f, red));
            runtime().Find("Red")->SetPosition({6, 0, 0});
            blue.SetPosition({6, 0, 0});
            afterMove = Names(runtime().physics.OverlapCircleAll({0.5f, 0}, 0.3f, red));
        }
    };
    Headless h([](Scene& s) {
        BuildRing(s);
        s.CreateObject("Swapper").AddComponent<Swapper>();
    });
    h.rt->StepFrames(3);
    // An empty afterMove would also result if Update never acted; the filled afterLayerChange
    // rules that out.
    auto* swapper = h.rt->Find("Swapper")->GetComponent<Swapper>();
    EXPECT_EQ(swapper->afterLayerChange, (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(swapper->afterMove, std::vector<std::string>{});
    // Shows that both were moved and not lost: they are now found at the new place, Blue under its
    // new layer.
    EXPECT_EQ(Names(h.rt->physics.OverlapCircleAll({6, 0}, 0.1f, h.rt->layers.GetMask("Chicken2"))),
              (std::vector<std::string>{"Blue", "Red"}));
}

TEST(PhysicsQuery, DisabledOrInactiveCollidersAreNotSeen) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*hide)(Scene&);
    };
    for (const Case& c : {
             Case{"collider disabled",
                  [](Scene& s) { s.Find("Blue")->GetComponent<Collider2D>()->enabled = false; }},
             Case{"object inactive", [](Scene& s) { s.Find("Blue")->SetActive(false); }},
             Case{"parent inactive",
                  [](Scene& s) {
                      // The new parent stays at the origin, so Blue does not move and only the
                      // parent's inactive state can hide it.
                      GameObject& parent = s.CreateObject("Anchor");
                      s.Find("Blue")->SetParent(&parent);
                      parent.SetActive(false);
                  }},
         }) {
        SCOPED_TRACE(c.name);
        Headless h(BuildRing);
        std::uint32_t both = h.rt->layers.GetMask({"Chicken1", "Chicken2"});
        // Hides Blue directly before the query with no step between. Red is still expected, which
        // shows that the query itself works.
        c.hide(h.scene());
        EXPECT_EQ(Names(h.rt->physics.OverlapCircleAll({0.5f, 0}, 0.3f, both)),
                  std::vector<std::string>{"Red"});
    }
}

TEST(PhysicsQuery, ShapesFollowOffsetAndScale) {
    struct Case {
        const char* name;
        bool box;
        Vec2 offset;
        Vec3 parentScale;
        Vec2 query;
        bool hit;  // circle of radius 0.1 at `query`; shape radius 0.5 / box 1 x 1 at the origin
    };
    // Shape and query touch at 0.5 + 0.1 = 0.6, hence 0.59 and 0.61. An offset of 1 under scale 2
    // puts the circle at 2 with radius 1, reaching 3; unscaled it would end at 1.5 and miss 2.9.
    // At the corner the query is 0.08 away on each axis, about 0.113 in a straight line, so it
    // misses although either axis alone would pass. Scale -3 gives a half width of 1.5, 0.05 short
    // of the query.
    for (const Case& c : {
             Case{"circle rim", false, {}, {1, 1, 1}, {0.59f, 0}, true},
             Case{"circle just outside", false, {}, {1, 1, 1}, {0.61f, 0}, false},
             Case{"circle scaled by parent", false, {}, {2, 2, 1}, {1.05f, 0}, true},
             Case{"circle offset (scaled)", false, {1, 0}, {2, 2, 1}, {2.9f, 0}, true},
             Case{"box edge", true, {}, {1, 1, 1}, {0.59f, 0}, true},
             Case{"box corner is round-tested", true, {}, {1, 1, 1}, {0.58f, 0.58f}, false},
             Case{"box mirrored by negative scale", true, {}, {-3, 1, 1}, {-1.55f, 0}, true},
             Case{"box stretched on x only", true, {}, {3, 1, 1}, {0, 0.65f}, false},
         }) {
        SCOPED_TRACE(c.name);
        Headless h([&](Scene& s) {
            GameObject& parent = s.CreateObject("Parent");
            parent.localScale = c.parentScale;
            // The scale sits on the parent, so the shape has to take it from the hierarchy and not
            // from its own object.
            GameObject& o = parent.CreateChild("Shape");
            // The cast gives both branches the common type Collider2D*. Neither radius nor size is
            // set, so the cases rely on the defaults of 0.5 and 1 x 1.
            Collider2D* col = c.box ? static_cast<Collider2D*>(&o.AddComponent<BoxCollider2D>())
                                    : &o.AddComponent<CircleCollider2D>();
            col->offset = c.offset;
        });
        EXPECT_EQ(!h.rt->physics.OverlapCircleAll(c.query, 0.1f, ~0u).empty(), c.hit);
    }
}

TEST(PhysicsLayers, DefaultIsAlwaysLayerZero) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // A list without Default gets it put in front, which moves Chicken1 from index 0 to 1; an
    // empty list still yields Default.
    for (const Case& c :
         {Case{{"Default", "Chicken1", "Chicken2"}, {"Default", "Chicken1", "Chicken2"}},
          Case{{"Chicken1", "Chicken2"}, {"Default", "Chicken1", "Chicken2"}}, Case{{}, {"Default"}}}) {
        Layers layers(c.names);
        std::vector<std::string> got;
        // Relies on an index past the last layer giving an empty name, which ends the loop.
        for (int i = 0; !layers.LayerToName(i).empty(); ++i) got.push_back(layers.LayerToName(i));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(layers.NameToLayer("Default"), 0);
        EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    }
    Layers layers({"Default", "Chicken1", "Chicken2"});
    // Bits 1 and 2 make 0b110. The unknown name adds no bit, although NameToLayer gives -1 for it,
    // which could not be used as a shift.
    EXPECT_EQ(layers.GetMask({"Chicken1", "Chicken2", "Nope"}), 0b110u);
}

}  // namespace
}  // namespace engine

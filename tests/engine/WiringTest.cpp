// A struct of scene references names each one it lacks, list elements by their index, and a scene that lacks
// one is not put in place.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Wiring.h"
#include "support/Headless.h"

namespace engine {
namespace {

// Runs CheckWiring over a small struct whose List method hands each field to the check with its
// name. One test leaves some references null and expects false with an Error line for each; the
// other sets them all and expects true with an empty log.
struct Refs {
    GameObject* panel = nullptr;
    Label* text = nullptr;
    std::vector<GameObject*> list;
    std::array<GameObject*, 2> pair{};
    void List(WiringCheck& check) const {
        check("panel", panel);
        check("text", text);
        // The 3 is the length the list must have. With {some, nullptr}, index 1 is null and index
        // 2 lies past the end, and both are reported.
        check("list", list, 3);
        check("pair", pair);
    }
};

std::string MessageOf(Runtime& rt, const Refs& refs) {
    try {
        CheckWiring(rt, "Owner", refs);
    } catch (const WiringError& e) {
        return e.what();
    }
    return "";
}

TEST(Wiring, EachMissingReferenceIsNamedInTheError) {
    roost::test::Headless h;
    GameObject* some = &h.scene().CreateObject("Some");
    Refs refs{.panel = some, .list = {some, nullptr}, .pair = {nullptr, some}};
    EXPECT_EQ(MessageOf(*h.rt, refs),
              "Owner: the scene reference text is missing; Owner: the scene reference list[1] is missing; "
              "Owner: the scene reference list[2] is missing; Owner: the scene reference pair[0] is missing");

    Label* label = &some->AddComponent<Label>();
    Refs whole{.panel = some, .text = label, .list = {some, some, some}, .pair = {some, some}};
    EXPECT_EQ(MessageOf(*h.rt, whole), "");
    // The probe counts what is listed and takes the one asked for as missing, across checks.
    h.rt->wiring.Reset(7 + 4);
    EXPECT_EQ(MessageOf(*h.rt, whole), "");
    EXPECT_EQ(MessageOf(*h.rt, whole), "Owner: the scene reference list[2] is missing");
    EXPECT_EQ(h.rt->wiring.listed, 14);
}

// A builder whose controller lacks a reference: the scene is not put in place, the log says why, and a
// background load of it leaves the screen that asked for it where it is.
TEST(Wiring, ASceneWithAReferenceMissingIsNotPutInPlace) {
    roost::test::Headless h;
    h.rt->scenes.Register("Broken", [](Scene& s) {
        Refs refs{.panel = &s.CreateObject("Panel")};
        CheckWiring(s.runtime(), "Owner", refs);
    });
    h.rt->scenes.LoadSceneAsync("Broken");
    h.rt->Step();
    h.rt->Step();
    ASSERT_NE(h.rt->scenes.ActiveScene(), nullptr);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Test");
    EXPECT_EQ(h.rt->scenes.LoadedScenes().size(), 1u);

    h.rt->scenes.LoadNow("Broken");
    EXPECT_EQ(h.rt->scenes.ActiveScene(), nullptr);
    EXPECT_EQ(h.rt->Find("Panel"), nullptr);
    h.rt->Step();  // a frame with nothing loaded runs
    int said = 0;
    for (const LogLine& line : h.rt->log.Lines())
        if (line.text.find("Scene 'Broken' failed to build: Owner: the scene reference text is missing") !=
            std::string::npos)
            ++said;
    EXPECT_EQ(said, 2);
}

}  // namespace
}  // namespace engine

// A struct of scene references names each one it lacks, list elements by their index.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Wiring.h"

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

TEST(Wiring, EachMissingReferenceIsNamedInItsOwnLine) {
    Log log;
    log.echoToStderr = false;
    GameObject* some = reinterpret_cast<GameObject*>(&log);  // never dereferenced
    // text is not named here, so it keeps its nullptr default and gives the first expected line.
    Refs refs{.panel = some, .list = {some, nullptr}, .pair = {nullptr, some}};
    EXPECT_FALSE(CheckWiring(log, "Owner", refs));
    std::vector<std::string> lines;
    for (const LogLine& l : log.Lines()) {
        EXPECT_EQ(l.level, LogLevel::Error);
        lines.push_back(l.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Owner: the scene reference text is missing",
                                               "Owner: the scene reference list[1] is missing",
                                               "Owner: the scene reference list[2] is missing",
                                               "Owner: the scene reference pair[0] is missing"}));
}

TEST(Wiring, AWholeStructLogsNothing) {
    Log log;
    log.echoToStderr = false;
    GameObject* some = reinterpret_cast<GameObject*>(&log);
    Label* label = reinterpret_cast<Label*>(&log);
    Refs refs{.panel = some, .text = label, .list = {some, some, some}, .pair = {some, some}};
    EXPECT_TRUE(CheckWiring(log, "Owner", refs));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine

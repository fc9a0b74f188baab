#pragma once
// One run of a scenario script: the line being run, the counts, and where "since the script began" starts.
// Commands (ScriptRunner.cpp) and checks (ScriptChecks.cpp) are entries of one table.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/ScriptRunner.h"
#include "devtools/detail/ScriptParser.h"

namespace devtools::detail {

using engine::GameObject;

class ScriptSession;

struct CommandDef {
    std::string_view name;           // "click", or a group and its word: "pref set", "expect text"
    std::string_view usage;          // shown when the arguments do not fit
    std::size_t minWords, maxWords;  // counting the command's own words
    void (*run)(ScriptSession&, const ScriptLine&);
};

// The `expect ...` entries.
const std::vector<CommandDef>& CheckCommands();

class ScriptSession {
public:
    ScriptSession(Runtime& runtime, const ScriptHooks& hooks, std::ostream& out, std::string name);

    // 0 when every check passed, 1 when one failed, 2 when an error in the script stopped it.
    int Run(std::string_view text);

    Runtime& runtime;
    const ScriptHooks& hooks;
    std::ostream& out;
    int passed = 0;
    int failed = 0;
    std::size_t logStart;     // the first log line written since the script began
    std::size_t soundCursor;  // the first sound played since the last `expect sound`

    // The object named by word i of the line (ScriptError when none or several).
    GameObject& Object(const ScriptLine& line, std::size_t i) const;
    // Counts a check; a failure prints "FILE:LINE: expected <expected>, got <got>".
    void Check(bool ok, const std::string& expected, const std::string& got);
    // Prints "FILE:LINE: <text>".
    void Say(const std::string& text);

private:
    void RunLine(const ScriptLine& line);
    std::string name_;
    int lineNumber_ = 0;
};

}  // namespace devtools::detail

#pragma once
// Scenario scripts: a text file of commands that drives a Runtime as a player would (load a scene, click a
// button by its object path, move a slider, wait, set preferences, files and the clock) and checks what the
// player would see and what is on disk. The language is described in docs/SCRIPTS.md.
//
// A failed check prints "FILE:LINE: expected ..., got ..." and the script goes on; an error in the script
// itself prints "FILE:LINE: error: ..." and stops it. The last line printed is "N passed, M failed".
#include <functional>
#include <iostream>
#include <string>

#include "engine/fwd.h"

namespace devtools {

using engine::Runtime;

// What the runner needs from the program around it.
struct ScriptHooks {
    // Writes a PNG of the current frame; false on failure. Without it, `screenshot` is an error.
    std::function<bool(const std::string& path)> screenshot;
    // Changes the picture's size in pixels; false on failure. Without it, `size` only reshapes the canvas.
    std::function<bool(int width, int height)> resize;
};

class ScriptRunner {
public:
    // The runner drives `runtime` between its frames; the runtime must outlive it.
    explicit ScriptRunner(Runtime& runtime, ScriptHooks hooks = {});

    // Runs a script file. Exit status: 0 when every check passed, 1 when a check failed, 2 when the script
    // could not be read or an error in it stopped it.
    int Run(const std::string& file);
    // The largest script Run reads; the longest of the game's is a few kilobytes.
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;
    // Reads a script file: a regular file of at most kMaxScriptBytes, opened without blocking. False with
    // the reason otherwise.
    static bool ReadScript(const std::string& file, std::string& text, std::string& why);
    // Runs script text; `name` stands for the file in messages.
    int RunText(const std::string& text, const std::string& name = "<script>");

    std::ostream* out = &std::cout;  // where results go

    // Checks of the last run.
    int Passed() const { return passed_; }
    int Failed() const { return failed_; }

private:
    Runtime& runtime_;
    ScriptHooks hooks_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace devtools

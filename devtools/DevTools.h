#pragma once
// The developer tools: what a developer runs to look at the game, never what a player plays. Read this first.
//
// Two tools, each driving an engine::Runtime between its frames, as a player would:
//
// - The screen checker (devtools/ScreenChecker.h): presses every button a screen exposes, in turn, and
//   reports what would go wrong on a phone in each state it reaches, at every screen size: overlapping or
//   cut-off widgets, text that overflows or is too small, untranslated text, silent presses, covered text
//   and pictures, roosters under the interface, buttons too small for a thumb, text and buttons past a
//   phone's safe area, bare bands beside the backdrop. `roost --check-screens` runs it over every
//   scene of the game (shell/ScreenCheck.cpp says which scenes and which players).
// - The script runner (devtools/ScriptRunner.h): plays a scenario script (a text file of commands: load,
//   click, slide, wait, set the clock, check what is shown and saved) and prints one line for each failed
//   check and a summary. `roost --script FILE` runs it; docs/SCRIPTS.md is the language.
//
// The library is roost_devtools (devtools/); it links the engine only and reaches the engine's insides only
// through engine/Inspect.h. The game's binary (shell/main.cpp) links it for its command-line flags and the
// tests link it; no game folder may. Its private parts are devtools/detail/: the script's words
// (ScriptParser), how a script names objects and prints the tree (ScriptObjects), one run of a script
// (ScriptSession), and the table of commands (devtools/ScriptRunner.cpp) and of checks (ScriptChecks.cpp).
#include "devtools/ScreenChecker.h"
#include "devtools/ScriptRunner.h"

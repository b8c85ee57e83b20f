// What both runners (headless and desktop) do the same way around their
// command line (RunnerOptions.h): a throw-away store folder for --fresh, the
// script's --do and --script, the check of the start scene, and the log on
// standard output with the game clock in front.
#pragma once

#include <string>
#include <vector>

#include "app/game/ScriptRunner.h"

namespace carpark {

// An empty folder for the preference store, new for this process, removed
// with what it holds when the process exits.
std::string FreshDataDir();
// Ends the process once the engine is shut down: flushes the output, removes
// the --fresh folder and skips the static destructors (sanitizer builds run
// them, for the leak check).
[[noreturn]] void ExitNow(int code);
// The engine's shutdown before ExitNow: the scenes are left to the system
// (sanitizer builds tear them down, for the leak check).
void ShutdownBeforeExit();
// First thing in a runner's main: lets the heap grow in large steps backed by
// large pages, so that loading a scene takes few page faults. Changes where
// objects live, never what they hold.
void UseLargeHeapPages();

// --do "T ACTION ..." and --script FILE: appends the actions to `lines`, each
// with where it came from ("--do #2" by the order of the --do switches,
// "FILE line 3"), checked against the runners' actions. False with `error`
// naming the place of the bad one, or saying why FILE cannot be read.
bool ReadScriptSwitch(const std::string& option, const std::string& value,
                      std::vector<script::ScriptLine>& lines, std::string& error);
// The text of a script, its lines labelled "`source` line N", checked and
// appended the same way.
bool ReadScriptText(const std::string& text, const std::string& source, std::vector<script::ScriptLine>& lines,
                    std::string& error);

// "" when the build table has the index; otherwise one line that says so
// and lists the built indices. Reads the engine's build table.
std::string UnbuiltScene(int buildIndex);

// Before the runner loads `buildIndex` as its first scene: the store as the
// menu would have left it for that scene. A store that never met the menu
// gets the menu's first-run values, and a level plays in the mode whose
// level list it belongs to (the menu selects it on the way).
void PrepareStartScene(int buildIndex);

// Prints every log line as "[  t.ttt] error: message" until PrintLogOff().
void PrintLog();
void PrintLogOff();

}  // namespace carpark

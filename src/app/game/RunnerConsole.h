// What both runners (headless and desktop) do the same way on the command
// line: a throw-away store folder for --fresh, and the log on standard
// output with the game clock in front.
#pragma once

#include <string>

namespace carpark {

// An empty folder for the preference store, new for this process.
std::string FreshDataDir();

// Prints every log line as "[  t.ttt] error: message" until PrintLogOff().
void PrintLog();
void PrintLogOff();

}  // namespace carpark

// What the libFuzzer harnesses share: a content folder of the process's own,
// where a harness writes the file it feeds to the game, with the shipped
// resources beside it; and a clean start of the engine and game before every
// input, so that an input does the same each time it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace carpark::fuzz {

// The scratch content folder (made on first use, removed at exit): build.json
// and scenes/ are the harness's; resources/ links every shipped resource
// folder and has a folder "fuzz" of its own. The engine reads from it.
const std::string& Content();

void WriteFile(const std::string& path, std::string_view bytes);

// Engine reset with every game type registered (once), an empty store in memory,
// the default device, screen, quality, audio and outside services, the log
// emptied and not echoed, and Content() as the content folder.
void CleanStart();

// What CleanStart resets but the engine's objects and scenes: the store,
// device, screen, quality, audio, outside services, the log and time scale.
void ResetServices();

// CleanStart the first time only, for harnesses that undo what they do
// themselves (a full reset rebuilds the physics world, which costs more than
// their inputs).
void StartOnce();

// The input split at `separator`, empty pieces kept.
std::vector<std::string> Split(std::string_view bytes, char separator);

}  // namespace carpark::fuzz

// What the player sees when a driving level ends, as one line of text for
// the runners: the time taken, the stars and the coins.
#pragma once

#include <string>

namespace carpark {

// "cleared level 2 in 00:21 (21.4 s of 90 s), 3 stars, +500 coins, 5500 coins" (a race adds
// ", 2nd of 3 in the race"),
// "failed level 2 ...", "cleared one-touch level 5 with 1 of 3 hits, +500
// coins, 5500 coins", or empty while the level runs (or there is none).
std::string LevelResultLine();

}  // namespace carpark

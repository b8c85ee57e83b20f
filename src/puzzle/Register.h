// Registration of the puzzle's component types and the resets of its statics.
#pragma once

namespace Velkor_slidebox {

// Registers every puzzle component type (by class name) and, once, the engine
// reset hooks of the puzzle's statics. Safe to call more than once.
void RegisterPuzzleTypes();

}  // namespace Velkor_slidebox

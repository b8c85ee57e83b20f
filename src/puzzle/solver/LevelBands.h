// Difficulty bands of the shipped puzzle levels (content/resources/slidebox/0..4.txt):
// the optimal move count (SlideSolver) of every level of file d lies in band d,
// and the bands follow one another, so difficulty rises from file to file; within
// a file the levels are in non-decreasing order of optimal moves. The generator
// (tools/slidebox_gen) fills the files from this table and the content test
// (tests/puzzle/SolverTest.cpp) checks them against it.
#pragma once

namespace Velkor_slidebox {

struct LevelBand {
    int minMoves;
    int maxMoves;
};

inline constexpr int kLevelFiles = 5;
inline constexpr int kLevelsPerFile = 50;

inline constexpr LevelBand kLevelBands[kLevelFiles] = {
    {2, 8},    // 0: easy
    {9, 15},   // 1
    {16, 22},  // 2
    {23, 30},  // 3
    {31, 99},  // 4: the hardest the generator finds
};

}  // namespace Velkor_slidebox

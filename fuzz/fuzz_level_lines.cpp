// A puzzle level file, one JSON record a line: read as the game reads the
// level file of the chosen difficulty, every record of the first ones turned
// into the board's pieces and occupancy grid by the board builder, and read
// by the level solver's parser.
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "puzzle/Datas.h"
#include "puzzle/GameData.h"
#include "puzzle/SlideboxData.h"
#include "puzzle/slidebox.h"
#include "puzzle/solver/SlideSolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace carpark::fuzz;
    using namespace Velkor_slidebox;
    StartOnce();
    GameData::difficulty = 0;
    WriteFile(Content() + "/resources/fuzz/0.txt",
              std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> lines = Datas().getData("fuzz");
    platform::GameObject* go = platform::GameObject::New("slidebox");
    auto* builder = go->AddComponent<slidebox>();
    SlideboxData* grid = SlideboxData::getInstance();
    const int levels = static_cast<int>(std::min<size_t>(lines.size(), 8));
    for (int level = 0; level <= levels; ++level) {
        builder->levelData = Datas::parseLevel(lines, level, "fuzz/0");
        const LevelEntity entity = builder->getPuzzle();
        grid->resetBlocks();
        for (size_t i = 0; i < entity.pieces.size(); ++i) {
            const Piece& p = entity.pieces[i];
            grid->setBlockState(BlockTypeOf(p._w, p._h, static_cast<int>(i)), p._x, p._y, 1);
        }
        if (static_cast<size_t>(level) < lines.size()) {
            SolverLevel solverLevel;
            if (SolverLevel::Parse(lines[static_cast<size_t>(level)], solverLevel))
                for (size_t i = 0; i < solverLevel.blocks.size(); ++i) BlockType(solverLevel, i);
        }
    }
    platform::Engine::DestroyImmediate(go);
    platform::Resources::UnloadUnusedAssets();
    platform::Debug::Clear();
    return 0;
}

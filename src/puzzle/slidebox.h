// The board builder, on the scene object "slidebox": turns the current level
// record into block pictures with their drag components and an exit picture,
// laid out on square cells centred on the builder's parent, and fills the
// occupancy grid and the layout values of GameData.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/json/JSONNode.h"
#include "puzzle/LevelEntity.h"

namespace Velkor_slidebox {

class slidebox : public platform::Behaviour {
public:
    CARPARK_REFLECT(slidebox);
    platform::JSONNode levelData;
    // Width in cells of the picture of each block type, by type minus 1.
    std::array<int, 5> myGridWidth = {2, 2, 1, 3, 1};
    platform::Ref<platform::GameObject> gridContainer;
    platform::Ref<platform::GameObject> blockframe;

    void Start() override;

    // Removes the children of this object and builds the current level over
    // two frames.
    void init();
    // Destroys the current board at once; builds it anew when restart is set.
    void clear(bool restart);
    // levelData (or the editor's level while GameData::isTesting) as pieces;
    // also sets the board size and the exit in GameData.
    LevelEntity getPuzzle();

private:
    platform::Routine initGame();
    bool measureFrame();
};

}  // namespace Velkor_slidebox

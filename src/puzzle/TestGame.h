// The test object "testCube" of the level editor's test scene: it runs the
// puzzle start-up and turns red when the target block reports a win there.
#pragma once

#include "platform/core/Component.h"

namespace Velkor_slidebox {

class TestGame : public platform::Behaviour {
public:
    CARPARK_REFLECT(TestGame);
    void Start() override;
    void win();
};

}  // namespace Velkor_slidebox

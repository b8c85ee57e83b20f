// The test object "testCube" of the level editor's test screen: it runs the
// puzzle start-up, turns red when the target block reports a win there, and a
// press on it builds a random easy level.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace Velkor_slidebox {

class TestGame : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    CARPARK_REFLECT(TestGame);
    void Start() override;
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void win();

private:
    void tint(float r, float g, float b);
};

}  // namespace Velkor_slidebox

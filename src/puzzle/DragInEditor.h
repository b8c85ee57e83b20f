// The drag component of the editor's blocks: a press on a palette block takes
// a copy of it, a press on a placed block picks it up again; the block follows
// the finger over the board with a marker on the cell it would take, and the
// release places it there or, off the board or over another block, removes it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Text.h"

namespace Velkor_slidebox {

class LevelEditor;

// A cell of the editor board: column and row.
struct GridPos {
    int x = 0;
    int y = 0;
};

class DragInEditor : public platform::Behaviour,
                     public platform::IPointerEnterHandler,
                     public platform::IPointerDownHandler,
                     public platform::IDragHandler,
                     public platform::IPointerUpHandler {
public:
    CARPARK_REFLECT(DragInEditor);
    platform::Ref<platform::Text> txtSize;
    platform::Ref<LevelEditor> levelEditor;
    platform::Ref<platform::GameObject> placerect;
    platform::Ref<platform::SpriteRenderer> chessBoard;
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::GameObject> container;
    platform::Vector3 screenPoint;
    platform::Vector3 offset;
    int zoomx = 0;
    int zoomy = 0;
    GridPos cGridPos;
    bool canplace = false;
    bool placed = false;

    void Start() override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

private:
    void findParts();
    platform::Vector3 pointerWorld(const platform::PointerEventData& e) const;
    void updateCell();
    // The cells a zoomx by zoomy block takes at (col, row), set to value.
    void mark(int col, int row, int value);
    bool isFree(int col, int row) const;
};

// The blinking of the placement marker: its alpha swings between about 0.3
// and 0.7, one step per physics step.
class flashRed : public platform::Behaviour {
public:
    CARPARK_REFLECT(flashRed);
    float spd = -0.01f;
    void FixedUpdate() override;
};

// The editor's test screen: when it is shown it builds the edited level with
// the ordinary board builder.
class EditorTest : public platform::Behaviour {
public:
    CARPARK_REFLECT(EditorTest);
    void OnEnable() override;
};

}  // namespace Velkor_slidebox

// The drag component of one block on the board: a press frees the block's
// cells and takes its free range, a drag moves it along its axis within that
// range, a release snaps it to the nearest cell and marks the cells again. The
// target block released in front of the exit drives out and wins the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

namespace Velkor_slidebox {

class BlockDrag : public platform::Behaviour,
                  public platform::IPointerDownHandler,
                  public platform::IDragHandler,
                  public platform::IPointerUpHandler {
public:
    CARPARK_REFLECT(BlockDrag);
    float startX = 0.0f;
    float startY = 0.0f;
    int type = 0;
    platform::Ref<platform::Camera> camera1;
    bool canMove = true;
    int min = 0;
    int max = 0;
    platform::Vector3 offset;

    void Start() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    // v rounded to the nearest integer, ties to the even one; 0 for a value
    // that is not a number.
    static int nearest(float v);

private:
    bool worldPoint(const platform::PointerEventData& e, platform::Vector3& out) const;
    void release(bool winTest);
    void driveOut();

    // A press this block took and has not yet released: its cells are free
    // in the grid until the release marks them again.
    bool holding_ = false;
    platform::Tween snap_;
};

}  // namespace Velkor_slidebox

// Hit-tests the graphics of its canvas: active, enabled raycast targets not
// under a CanvasGroup that stops raycasts, inside every mask above them,
// topmost (drawn last) first. Lives on the canvas object.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class Canvas;
class RectTransform;

class GraphicRaycaster : public BaseRaycaster {
public:
    CARPARK_REFLECT(GraphicRaycaster);
    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    Tier tier() const override;
    bool SortsBefore(const BaseRaycaster& other) const override;
    Canvas* canvas() const;

private:
    // The canvas's rect tree in walk order with each element's layout worked
    // out, so that a hit test only moves the point down the list and passes
    // over subtrees whose bounds do not hold it. The list is kept while the
    // hierarchy and the root's rect stay as they were; an element whose pose
    // or anchored values changed is laid out again (with what is under it
    // when its rect changed), and the bounds above it are widened. What the
    // walk may skip or stop at (active states, enabled components, groups,
    // raycast targets) is read as it goes.
    struct Node {
        RectTransform* rt;
        int parent;  // index in the list; -1 for the canvas itself
        int end;     // one past the last element under this one
        uint32_t pose;      // the rect's poseVersion when laid out
        uint32_t treePose;  // its treePoseVersion when last looked at
        bool turned;  // scaled or rotated: the point is unprojected on the way in
        Vector2 offset;  // the pivot's position in the parent's rect
        Vector2 size;
        Vector2 pivot;
        Vector3 scale;
        Quaternion rotation;
        Vector2 lo, hi;  // what this element and everything under it cover, in its own space
    };
    void Plan(RectTransform* rt, Vector2 size);
    void AddNode(RectTransform* rt, int parent);
    void Bound();
    static bool Unbounded(const Node& n);
    static void Lay(Node& n, const Node& parent);

    std::vector<Node> plan_;
    std::vector<Vector2> points_;
    std::vector<uint8_t> blocked_;
    std::vector<int> relaid_;
    uint64_t planHierarchy_ = ~0ull;
    uint32_t planPoses_ = 0;
};

}  // namespace platform

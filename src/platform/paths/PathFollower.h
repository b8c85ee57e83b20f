// Moves its object along a smooth path through scene points: the children
// of `pathContainer` in child order (or `points` when no container is set).
// The object travels at `speed` units per second of fixed game time, facing
// along the path; on reaching the end it stops (`loopType` None) or runs on
// from the start (Loop, the path closing from the last point to the first).
//
// An object with a kinematic Rigidbody is moved through physics (it sweeps
// and pushes what is in its way); otherwise its transform is set.
//
//   StartMove()      place the object at the path's start and move.
//   Stop()           stop and forget the place on the path.
//   Pause()          halt where it is (also ends a wait at a waypoint);
//   Resume()         go on from there. Resume without a StartMove does nothing.
//   ChangeSpeed(v)   new speed from the next step; 0 halts without pausing.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/paths/Spline.h"

namespace platform {

enum class PathLoopType { None, Loop };

class PathFollower : public Behaviour {
public:
    CARPARK_REFLECT(PathFollower);

    Ref<Transform> pathContainer;
    std::vector<Ref<Transform>> points;
    float speed = 5.0f;
    PathLoopType loopType = PathLoopType::None;
    // StartMove at Start.
    bool onStart = false;
    // Turn the object to face along the path.
    bool orientToPath = true;
    // Seconds to wait at each waypoint passed (0: none).
    float waitAtPoints = 0.0f;

    void StartMove();
    void Stop();
    void Pause();
    void Resume();
    void ChangeSpeed(float value);

    bool isMoving() const { return moving_ && !paused_; }
    bool isPaused() const { return paused_; }
    // True once an open path has been driven to its end.
    bool finished() const { return finished_; }
    float distance() const { return distance_; }
    // Index of the last waypoint passed.
    int currentPoint() const { return static_cast<int>(spline_.PointIndexAt(distance_)); }
    const Spline& spline() const { return spline_; }

    // The scene points of the path, in order.
    std::vector<Vector3> PathPoints() const;

    void Start() override;
    void FixedUpdate() override;

private:
    void Place(bool teleport);

    Spline spline_;
    float distance_ = 0.0f;
    float waiting_ = 0.0f;
    int lastPoint_ = 0;
    bool moving_ = false;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace platform

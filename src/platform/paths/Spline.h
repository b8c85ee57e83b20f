// A smooth curve through an ordered list of points (uniform Catmull-Rom),
// measured by arc length so that a follower moving at a constant speed
// covers equal distances in equal times. Open curves start at the first
// point and end at the last; closed ones run on from the last to the first.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Spline {
public:
    void Build(const std::vector<Vector3>& points, bool closed);
    bool empty() const { return points_.empty(); }
    bool closed() const { return closed_; }
    const std::vector<Vector3>& points() const { return points_; }
    // Arc length of the whole curve.
    float length() const { return length_; }
    // The point `distance` along the curve (clamped to [0, length] for an
    // open curve, wrapped for a closed one).
    Vector3 PointAt(float distance) const;
    // Unit direction of travel there (forward when the curve is one point).
    Vector3 TangentAt(float distance) const;
    // Arc length at which the curve passes its point i.
    float DistanceOfPoint(size_t i) const;
    // Index of the last point passed at `distance`.
    size_t PointIndexAt(float distance) const;
    // Arc length of the sample nearest to p.
    float NearestDistance(Vector3 p) const;

private:
    Vector3 Evaluate(size_t segment, float t) const;
    float Wrap(float distance) const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    // Arc length at each sample; kSamples samples per segment.
    std::vector<float> table_;
    std::vector<float> pointDistance_;
    float length_ = 0.0f;
};

}  // namespace platform

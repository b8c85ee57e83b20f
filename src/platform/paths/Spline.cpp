/*
 * Makes a curve addressable by arc length. Build walks each segment in short steps and stores the
 * running length in `table_`; the queries search that table and turn a distance back into a
 * segment and a parameter for Evaluate. `pointDistance_` holds the lengths at segment ends, for
 * waypoint lookups.
 */
#include "platform/paths/Spline.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kSamples = 16;

// Yields p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void Spline::Build(const std::vector<Vector3>& points, bool closed) {
    points_ = points;
    // Closing takes at least three points; two stay an open line.
    closed_ = closed && points.size() > 2;
    table_.clear();
    pointDistance_.clear();
    length_ = 0.0f;
    if (points_.empty()) return;
    // Four points give three segments when open, four when closed. A closed curve's
    // `pointDistance_` thus has one extra entry, the full length.
    const size_t segments = closed_ ? points_.size() : points_.size() - 1;
    table_.push_back(0.0f);
    pointDistance_.push_back(0.0f);
    Vector3 prev = points_[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamples; ++k) {
            const Vector3 p = Evaluate(s, static_cast<float>(k) / kSamples);
            length_ += Vector3::Distance(prev, p);
            table_.push_back(length_);
            prev = p;
        }
        pointDistance_.push_back(length_);
    }
}

Vector3 Spline::Evaluate(size_t segment, float t) const {
    const size_t n = points_.size();
    auto at = [&](long i) {
        // Past the ends a closed curve wraps and an open one repeats its end point. `%` keeps the
        // sign, so -1 with four points becomes 3 only after adding n.
        if (closed_)
            return points_[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                               static_cast<long>(n))];
        return points_[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    const long s = static_cast<long>(segment);
    return CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t);
}

float Spline::Wrap(float distance) const {
    if (length_ <= 0.0f) return 0.0f;
    if (closed_) {
        distance = std::fmod(distance, length_);
        // fmod keeps the sign too: -1 on a length of 10 becomes 9.
        return distance < 0.0f ? distance + length_ : distance;
    }
    return std::clamp(distance, 0.0f, length_);
}

Vector3 Spline::PointAt(float distance) const {
    if (points_.empty()) return Vector3::zero();
    if (table_.size() < 2) return points_[0];
    const float d = Wrap(distance);
    const auto it = std::upper_bound(table_.begin(), table_.end(), d);
    // With samples at 0, 2 and 5, distance 3 gives i = 2, a third of the way from 2 to 5. The
    // clamp keeps the curve's very end in the last interval.
    const size_t i =
        std::clamp<size_t>(static_cast<size_t>(it - table_.begin()), 1, table_.size() - 1);
    const float a = table_[i - 1], b = table_[i];
    const float f = b > a ? (d - a) / (b - a) : 0.0f;
    const size_t segment = (i - 1) / kSamples;
    const float t = (static_cast<float>((i - 1) % kSamples) + f) / kSamples;
    return Evaluate(segment, t);
}

Vector3 Spline::TangentAt(float distance) const {
    if (length_ <= 0.0f) return Vector3::forward();
    constexpr float h = 0.25f;
    float a = distance - h, b = distance + h;
    // An open curve has nothing beyond its ends, so the difference becomes one-sided there.
    if (!closed_) a = std::max(a, 0.0f), b = std::min(b, length_);
    const Vector3 d = PointAt(b) - PointAt(a);
    const float m = d.magnitude();
    return m > 1e-6f ? d / m : Vector3::forward();
}

float Spline::DistanceOfPoint(size_t i) const {
    return pointDistance_.empty() ? 0.0f : pointDistance_[std::min(i, pointDistance_.size() - 1)];
}

size_t Spline::PointIndexAt(float distance) const {
    if (pointDistance_.empty()) return 0;
    const float d = Wrap(distance);
    const auto it = std::upper_bound(pointDistance_.begin(), pointDistance_.end(), d);
    const size_t i = static_cast<size_t>(it - pointDistance_.begin());
    // With points at 0, 4 and 9, distance 5 gives 1. The upper limit keeps a closed curve's extra
    // entry from becoming an index.
    return std::min(i == 0 ? 0 : i - 1, points_.size() - 1);
}

// Tests the stored samples only, so the result is as coarse as their spacing. The earliest wins a
// tie; an empty curve gives 0.
float Spline::NearestDistance(Vector3 p) const {
    float best = Mathf::Infinity, at = 0.0f;
    const size_t samples = table_.size();
    for (size_t i = 0; i < samples; ++i) {
        const size_t segment = i == 0 ? 0 : (i - 1) / kSamples;
        const float t = i == 0 ? 0.0f : static_cast<float>((i - 1) % kSamples + 1) / kSamples;
        const float d = Vector3::Distance(Evaluate(segment, t), p);
        if (d < best) best = d, at = table_[i];
    }
    return at;
}

}  // namespace platform

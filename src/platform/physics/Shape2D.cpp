/*
 * Answers overlap, containment and ray queries for circles and oriented boxes. Overlap picks the
 * routine for the pair of kinds and fills a manifold whose normal points from the first shape to
 * the second. Boxes are handled by projecting onto their axes, which must be unit length and
 * perpendicular for the distances to hold. The manifold is meaningful only when the result is
 * true, since the routines write to it before they know.
 */
#include "platform/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Half the size of the axis-aligned bounds.
Vector2 Extents(const Shape2D& s) {
    if (s.kind == Shape2D::Kind::Circle) return Vector2(s.radius, s.radius);
    // Each half side adds its reach along X and Y: half sizes (2, 1) turned by 90 degrees give (1,
    // 2).
    return Vector2(s.half.x * std::fabs(s.axisX.x) + s.half.y * std::fabs(s.axisY.x),
                   s.half.x * std::fabs(s.axisX.y) + s.half.y * std::fabs(s.axisY.y));
}

// Half the length of the box's shadow on a unit axis; it reads half and so suits boxes only.
float Radius(const Shape2D& s, Vector2 axis) {
    return s.half.x * std::fabs(Vector2::Dot(s.axisX, axis)) + s.half.y * std::fabs(Vector2::Dot(s.axisY, axis));
}

void Corners(const Shape2D& s, Vector2 out[4]) {
    const Vector2 x = s.axisX * s.half.x, y = s.axisY * s.half.y;
    out[0] = s.center + x + y;
    out[1] = s.center - x + y;
    out[2] = s.center - x - y;
    out[3] = s.center + x - y;
}

bool CircleCircle(const Shape2D& a, const Shape2D& b, Manifold2D& m) {
    const Vector2 d = b.center - a.center;
    const float dist = d.magnitude();
    m.depth = a.radius + b.radius - dist;
    // Coinciding centres give no direction, so up is used rather than dividing by zero.
    m.normal = dist > 1e-7f ? d / dist : Vector2(0, 1);
    // Middle of the overlap: radii 2 and 1 at distance 2.5 give depth 0.5 and a point 1.75 from
    // a's centre.
    m.point = a.center + m.normal * (a.radius - m.depth * 0.5f);
    return m.depth > 0;
}

// Expects the box as a and the circle as b, and works in the box's own axes.
bool BoxCircle(const Shape2D& a, const Shape2D& b, Manifold2D& m) {
    const Vector2 rel = b.center - a.center;
    const float lx = Vector2::Dot(rel, a.axisX), ly = Vector2::Dot(rel, a.axisY);
    if (std::fabs(lx) <= a.half.x && std::fabs(ly) <= a.half.y) {
        // Centre inside the box: out through the nearest face.
        const float dx = a.half.x - std::fabs(lx), dy = a.half.y - std::fabs(ly);
        if (dx < dy) {
            m.normal = a.axisX * Mathf::Sign(lx);
            // The centre must travel dx to reach the face and a further radius to clear it.
            m.depth = dx + b.radius;
        } else {
            m.normal = a.axisY * Mathf::Sign(ly);
            m.depth = dy + b.radius;
        }
        m.point = b.center;
        return true;
    }
    // Clamping gives the point of the box nearest to the centre, be it on a face or at a corner.
    const float cx = std::clamp(lx, -a.half.x, a.half.x), cy = std::clamp(ly, -a.half.y, a.half.y);
    const Vector2 closest = a.center + a.axisX * cx + a.axisY * cy;
    const Vector2 d = b.center - closest;
    const float dist = d.magnitude();
    m.depth = b.radius - dist;
    m.normal = dist > 1e-7f ? d / dist : Vector2(0, 1);
    m.point = closest;
    return m.depth > 0;
}

// Separating axis test: two boxes are apart if their shadows are apart on a face normal of either.
// The axis with the least overlap gives the shortest way out, hence the depth and normal.
bool BoxBox(const Shape2D& a, const Shape2D& b, Manifold2D& m) {
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    const Vector2 d = b.center - a.center;
    m.depth = std::numeric_limits<float>::max();
    for (const Vector2& n : axes) {
        const float dist = Vector2::Dot(d, n);
        const float overlap = Radius(a, n) + Radius(b, n) - std::fabs(dist);
        if (overlap < m.depth) {
            m.depth = overlap;
            m.normal = dist >= 0 ? n : -n;
        }
    }
    // Boxes that merely touch have depth 0 and do not count as overlapping.
    if (m.depth <= 0) return false;
    // The corner of b deepest in a, else the corner of a deepest in b.
    Vector2 cb[4], ca[4];
    Corners(b, cb);
    Corners(a, ca);
    const Vector2* best = &cb[0];
    for (const Vector2& c : cb)
        if (Vector2::Dot(c, m.normal) < Vector2::Dot(*best, m.normal)) best = &c;
    // In an edge-on crossing b's corner may lie outside a, so a's corner furthest along the normal
    // is taken instead.
    if (!a.Contains(*best)) {
        best = &ca[0];
        for (const Vector2& c : ca)
            if (Vector2::Dot(c, m.normal) > Vector2::Dot(*best, m.normal)) best = &c;
    }
    m.point = *best;
    return true;
}

}  // namespace

Vector2 Shape2D::Min() const { return center - Extents(*this); }
Vector2 Shape2D::Max() const { return center + Extents(*this); }

bool Shape2D::Contains(Vector2 p) const {
    const Vector2 rel = p - center;
    if (kind == Kind::Circle) return rel.sqrMagnitude() <= radius * radius;
    return std::fabs(Vector2::Dot(rel, axisX)) <= half.x && std::fabs(Vector2::Dot(rel, axisY)) <= half.y;
}

// Expects a unit dir, as the circle's quadratic leaves out its squared length. An origin inside or
// on the edge hits at distance 0, with the normal facing back along the ray.
bool Shape2D::Raycast(Vector2 origin, Vector2 dir, float maxDistance, float& distance, Vector2& normal) const {
    if (Contains(origin)) {
        distance = 0;
        normal = -dir;
        return true;
    }
    if (kind == Kind::Circle) {
        const Vector2 m = origin - center;
        const float b = Vector2::Dot(m, dir);
        const float c = m.sqrMagnitude() - radius * radius;
        const float disc = b * b - c;
        if (disc < 0) return false;
        // The smaller root is the entry point; with the origin outside, a negative one means the
        // circle lies behind.
        const float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return false;
        distance = t;
        normal = (origin + dir * t - center) / radius;
        return true;
    }
    const Vector2 rel = origin - center;
    const float lo[2] = {Vector2::Dot(rel, axisX), Vector2::Dot(rel, axisY)};
    const float ld[2] = {Vector2::Dot(dir, axisX), Vector2::Dot(dir, axisY)};
    const float h[2] = {half.x, half.y};
    const Vector2 axis[2] = {axisX, axisY};
    float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
    Vector2 n;
    for (int i = 0; i < 2; ++i) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them,
        // otherwise they set no limit.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (std::fabs(lo[i]) > h[i]) return false;
            continue;
        }
        // Distances to the two faces: from -3 towards +1 with half size 1 they are 2 and 4, and
        // side -1 turns the normal back at the ray.
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        float side = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            side = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            n = axis[i] * side;
        }
        tmax = std::min(tmax, t2);
        // The ray leaves one pair of faces before it enters the other, so it passes by the box.
        if (tmin > tmax) return false;
    }
    if (tmin < 0 || tmin > maxDistance) return false;
    distance = tmin;
    normal = n;
    return true;
}

bool Overlap(const Shape2D& a, const Shape2D& b, Manifold2D& m) {
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b, m);
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b, m);
    if (a.kind == K::Box) return BoxCircle(a, b, m);
    // BoxCircle needs the box first; the swap reverses the normal, which is turned back to point
    // from a to b.
    const bool hit = BoxCircle(b, a, m);
    m.normal = -m.normal;
    return hit;
}

}  // namespace platform

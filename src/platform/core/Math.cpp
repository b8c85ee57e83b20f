/*
 * Implements the math the engine works with: scalar helpers, vectors, quaternions, matrices,
 * colours, and boxes. Functions keep no state between calls; SmoothDamp hands its velocity back
 * through a reference for the caller to store. Angles come in and go out in degrees and become
 * radians inside. Quaternions turn into Euler angles by way of a double-precision matrix, and a
 * look direction turns into a quaternion by way of three basis axes. Slerp and RotateTowards share
 * one unclamped interpolation and differ in how they limit t. Matrices act on column vectors, so a
 * translation sits in the last column.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/Reflection.h"

namespace platform {

namespace {
// Kept in double so that half-angle products are rounded to float once, when the result is stored.
constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Wraps degrees into [0, 360); never returns 360 or -0.
float WrapDegrees360(double deg) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 on the next line.
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // The test comes after the cast because the cast can round up: -1e-9 becomes 359.999999999 in
    // double but 360 in float. The comparison with 0 also matches -0 and replaces it with +0.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

// Rotation matrix (row, col) of a unit quaternion, in double.
struct Mat3d {
    double e[3][3];
};
Mat3d ToMatrix(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length gives a proper rotation even when q is not of unit length:
    // (0, 2, 0, 0) has n = 4, s = 0.5, yy = 2, so m00 = m22 = -1 and m11 = 1, a half turn about Y.
    // A zero quaternion gets s = 0 and yields the identity matrix.
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    Mat3d m;
    m.e[0][0] = 1 - (yy + zz);
    m.e[0][1] = xy - wz;
    m.e[0][2] = xz + wy;
    m.e[1][0] = xy + wz;
    m.e[1][1] = 1 - (xx + zz);
    m.e[1][2] = yz - wx;
    m.e[2][0] = xz - wy;
    m.e[2][1] = yz + wx;
    m.e[2][2] = 1 - (xx + yy);
    return m;
}

// Quaternion from an orthonormal basis given as the images of X, Y, Z.
Quaternion FromBasis(Vector3 X, Vector3 Y, Vector3 Z) {
    // m(row, col): column c is the image of axis c.
    const double m00 = X.x, m10 = X.y, m20 = X.z;
    const double m01 = Y.x, m11 = Y.y, m21 = Y.z;
    const double m02 = Z.x, m12 = Z.y, m22 = Z.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes the square root for a component that is at least one half in size, so the
    // divisor s stays at about 2 or more and the other three components lose no precision. A half
    // turn about Y has diagonal (-1, 1, -1) and trace -1, takes the m11 branch with s = 4, and
    // gives qy = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .normalized();
}

// Does not limit t, so the callers must: Slerp clamps it to [0, 1], while RotateTowards caps it at
// 1 and lets a negative step through, which turns away from b.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Quaternion::Dot(a, b);
    if (dot < 0.0) {  // shortest path
        // q and -q are the same rotation, so negating b changes only the route taken. Without it a
        // negative dot would lead the long way round.
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        dot = -dot;
    }
    double wa, wb;
    // As the quaternions draw together sinTheta goes to 0 and the division below breaks down.
    // Above 0.9995, rotations less than about 3.6 degrees apart, straight-line weights are close
    // enough, and the final normalization restores unit length.
    if (dot > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(
               static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
               static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
        .normalized();
}
}  // namespace

// ---------------------------------------------------------------- Mathf

float Mathf::InverseLerp(float a, float b, float v) {
    // An empty range would divide by zero, so it answers 0. A descending range works: a = 10, b =
    // 0, v = 7.5 gives -2.5 / -10 = 0.25.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Checked before stepping, so a step never passes the target. A negative maxDelta fails this
    // test and moves away from it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The signed shorter way round: from 350 to 10 the difference -340 repeats to 20; from 10 to 350
// it is 340 and becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);  // [0, 360)
    if (d > 180.0f) d -= 360.0f;                 // (-180, 180]
    return d;
}

// The result is not wrapped: from 350 to 10 with t = 1 it returns 370, which keeps the motion
// continuous.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Repeat(float t, float length) {
    // [0, length) for length > 0. fmod is exact; the fix-ups only guard rounding.
    float r = std::fmod(t, length);
    // fmod takes the sign of t: -1 with length 3 leaves -1, which becomes 2 here.
    if (r < 0.0f) r += length;
    // A tiny negative remainder plus length can round to length itself, which lies outside the
    // half-open range.
    if (r >= length) r = 0.0f;
    return r;
}

// A triangle wave with period 2 * length: for length 3, t = 4 gives 3 - |4 - 3| = 2, already on
// the way back down.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// velocity is both input and output: the caller keeps it between calls and passes the same
// variable each step. With deltaTime 0 and current away from the target, position and velocity
// stay as they were.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Critically damped spring (Game Programming Gems 4, ch. 1.10), as mainstream engines do.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, which stays between 0 and 1 for x >= 0, so that a long
    // frame damps instead of blowing up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting how far away the target seems: from 0 to 100 with maxSpeed 10 and
    // smoothTime 0.5, change is cut from -100 to -5 and the spring aims at 5. originalTo keeps the
    // real target for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Do not overshoot.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // The two comparisons agree when output has passed or reached the target from either side:
        // from 0 towards 10, an output of 10.2 makes both true. Velocity is cleared so that the
        // next step does not carry on past it.
        output = originalTo;
        velocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    // For an infinity the difference from its floor would be NaN, so non-finite values leave here.
    if (!std::isfinite(v)) return v;
    const float f = std::floor(v);
    const float diff = v - f;  // exact for floats
    if (diff < 0.5f) return f;
    if (diff > 0.5f) return f + 1.0f;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is -3, gives
    // -2.
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

// ---------------------------------------------------------------- Vectors

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    if (mag > 1e-5f) return *this / mag;
    return zero();
}

// t = 0 returns a exactly; at t = 1 the result a + (b - a) may differ from b by rounding.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    // LookRotation and FromToRotation compare the result with exactly zero to detect a missing
    // direction, so short vectors must keep returning zero and not some small remainder.
    if (mag > 1e-5f) return *this / mag;
    return zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, and acos would then return NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = Angle(from, to);
    // Positive when the cross product of from and to points along axis: from X to Y about +Z is
    // +90. For parallel or opposite vectors the cross product vanishes and the sign is whatever
    // Sign gives for 0.
    return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A t outside [0, 1] extrapolates: from 2 to 4 with t = 1.5 gives 5.
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 to = target - current;
    const float sqDist = to.sqrMagnitude();
    // Squared lengths avoid a square root on arrival. Squaring loses the sign of maxDelta, hence
    // the separate check: -2 would otherwise reach as far as 2. Returning on zero distance also
    // protects the division below.
    if (sqDist == 0.0f || (maxDelta >= 0.0f && sqDist <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sqDist);
    return current + to / dist * maxDelta;
}

// The normal need not be of unit length, since its squared length is divided out: v = (3, 4, 0)
// with normal (0, 2, 0) gives the factor 8 / 4 = 2 and the result (3, 0, 0). A normal too short to
// define a plane leaves v unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
    const float sqrMag = Dot(normal, normal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - normal * (Dot(v, normal) / sqrMag);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

// ---------------------------------------------------------------- Quaternion

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const float mag = axis.magnitude();
    if (mag < 1e-6f) return identity();
    const double half = deg * kDeg2RadD * 0.5;
    // Dividing by mag here normalizes the axis: 90 degrees about (0, 2, 0) gives 0.7071 / 2 * 2 =
    // 0.7071 for y.
    const double s = std::sin(half) / mag;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s),
            static_cast<float>(axis.z * s), static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotate about Z first, then X, then Y (extrinsic): q = qy * qx * qz.
    const double hx = xDeg * kDeg2RadD * 0.5, hy = yDeg * kDeg2RadD * 0.5,
                 hz = zDeg * kDeg2RadD * 0.5;
    // A turn about Y alone (a heading) is the common case: sin and cos of
    // +0 are exactly 0 and 1, and the sums below take them as they are.
    const bool yawOnly = std::bit_cast<uint32_t>(xDeg) == 0 && std::bit_cast<uint32_t>(zDeg) == 0;
    // The bit comparison accepts +0 but not -0. The sine of -0 is -0, so taking the shortcut for
    // it could change the sign of a zero in the result.
    const double sx = yawOnly ? 0.0 : std::sin(hx), cx = yawOnly ? 1.0 : std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = yawOnly ? 0.0 : std::sin(hz), cz = yawOnly ? 1.0 : std::cos(hz);
    // Expanded product of (0,sy,0,cy) * (sx,0,0,cx) * (0,0,sz,cz).
    const double x = cy * sx * cz + sy * cx * sz;
    const double y = sy * cx * cz - cy * sx * sz;
    const double z = cy * cx * sz - sy * sx * cz;
    const double w = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
            static_cast<float>(w)};
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry(y) Rx(x) Rz(z):
    //   R(1,2) = -sin x,  R(0,2) = cos x sin y,  R(2,2) = cos x cos y,
    //   R(1,0) = cos x sin z,  R(1,1) = cos x cos z.
    const Mat3d m = ToMatrix(*this);
    const double sinX = -m.e[1][2];
    // The positive root keeps x within -90 to 90 before wrapping, so angles may come back in
    // another form for the same rotation: Euler(100, 0, 0) reads as about (80, 180, 180).
    const double cosX = std::sqrt(m.e[0][2] * m.e[0][2] + m.e[2][2] * m.e[2][2]);
    double ex, ey, ez;
    // Within about 0.03 degrees of straight up or down, the arguments of the atan2 calls for y and
    // z shrink towards rounding noise, so the other branch is used.
    if (cosX > 5e-4) {
        ex = std::atan2(sinX, cosX);
        ey = std::atan2(m.e[0][2], m.e[2][2]);
        ez = std::atan2(m.e[1][0], m.e[1][1]);
    } else {
        // Gimbal lock (x = +-90): Y and Z turn about the same world axis. Put it all in Y, z = 0;
        // then the image of X is (cos y, 0, -sin y).
        ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // Only the combined turn can be recovered here: Euler(90, 30, 10) comes back as about (90,
        // 20, 0).
        ey = std::atan2(-m.e[2][0], m.e[0][0]);
        ez = 0.0;
    }
    return {WrapDegrees360(ex * kRad2DegD), WrapDegrees360(ey * kRad2DegD),
            WrapDegrees360(ez * kRad2DegD)};
}

float Quaternion::eulerY() const {
    // As eulerAngles, the gimbal lock included.
    const Mat3d m = ToMatrix(*this);
    const double cosX = std::sqrt(m.e[0][2] * m.e[0][2] + m.e[2][2] * m.e[2][2]);
    // The threshold and both formulas must stay the same as in eulerAngles, or the two would
    // report different headings for one rotation. The work for x and z is left out.
    const double ey = cosX > 5e-4 ? std::atan2(m.e[0][2], m.e[2][2]) : std::atan2(-m.e[2][0], m.e[0][0]);
    return WrapDegrees360(ey * kRad2DegD);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.normalized();
    // An exact comparison is enough because normalized returns exactly zero for a vector that is
    // too short.
    if (z.sqrMagnitude() == 0.0f) return identity();
    // The right axis is up cross forward: looking along +X with up +Y gives (0, 0, -1), and z
    // cross x then returns +Y.
    Vector3 x = Vector3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-12f) {
        // up is zero or parallel to forward: the shortest turn from the forward axis.
        return FromToRotation(Vector3::forward(), z);
    }
    x = x.normalized();
    const Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(f, t);
    // Near opposite directions both the cross product and 1 + d go to zero, leaving no axis to
    // normalize. The limit is about 0.08 degrees from exactly opposite.
    if (d < -0.999999f) {
        // Opposite: half turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        // When f lies along X its cross product with right vanishes, so up supplies the
        // perpendicular instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin(angle) and the last component is 1 + cos(angle), which is
    // the half-angle quaternion times a common factor; normalizing removes the factor without any
    // trigonometry. From X to Y this is (0, 0, 1, 1), or 90 degrees about Z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flips b for the shorter way, as in SlerpUnclamped. The blend follows a straight line and is
    // then normalized, so the turning speed is not constant over t as it is with Slerp.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float ta = 1.0f - t, tb = t * sign;
    return Quaternion(ta * a.x + tb * b.x, ta * a.y + tb * b.y, ta * a.z + tb * b.z,
                      ta * a.w + tb * b.w)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Angle returns exactly 0 for rotations less than about 0.16 degrees apart, so the last bit
    // snaps to the target and the division below never sees zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation and keeps the result within 0 to 180. The
    // dot product is the cosine of half the angle, hence the factor 2 below.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - 0.000001f) return 0.0f;
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

// ---------------------------------------------------------------- Matrix4x4

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // The columns are the scaled images of the axes, so a point is scaled first, then rotated,
    // then moved. m is indexed [column][row], the reverse of at(row, column).
    const Vector3 cx = r * Vector3::right() * s.x;
    const Vector3 cy = r * Vector3::up() * s.y;
    const Vector3 cz = r * Vector3::forward() * s.z;
    Matrix4x4 M;
    M.m[0][0] = cx.x;
    M.m[0][1] = cx.y;
    M.m[0][2] = cx.z;
    M.m[0][3] = 0;
    M.m[1][0] = cy.x;
    M.m[1][1] = cy.y;
    M.m[1][2] = cy.z;
    M.m[1][3] = 0;
    M.m[2][0] = cz.x;
    M.m[2][1] = cz.y;
    M.m[2][2] = cz.z;
    M.m[2][3] = 0;
    M.m[3][0] = t.x;
    M.m[3][1] = t.y;
    M.m[3][2] = t.z;
    M.m[3][3] = 1;
    return M;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Camera looks down +Z; clip w = z; z = near -> ndc -1, z = far -> ndc +1.
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 M;
    // Cleared first because element (3, 3) must be 0: clip w is z alone.
    for (auto& col : M.m)
        for (float& e : col) e = 0.0f;
    // Only x is divided by aspect, so fovDeg is the vertical angle.
    M.at(0, 0) = f / aspect;
    M.at(1, 1) = f;
    // With near 1 and far 3 these two are 2 and -3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3
    // = 1. The two planes must differ.
    M.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    M.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    M.at(3, 2) = 1.0f;
    return M;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    // Relies on a new Matrix4x4 being the identity, since the bottom row and the other
    // off-diagonal elements are not written here.
    Matrix4x4 M;
    // Scale and offset map each range to [-1, 1]: left 0 and right 4 give 0.5 and -1, so 0 goes to
    // -1 and 4 to 1.
    M.at(0, 0) = 2.0f / (right - left);
    M.at(1, 1) = 2.0f / (top - bottom);
    M.at(2, 2) = 2.0f / (zFar - zNear);
    M.at(0, 3) = -(right + left) / (right - left);
    M.at(1, 3) = -(top + bottom) / (top - bottom);
    M.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return M;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double, on a row-major copy.
    double a[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r * 4 + c] = at(r, c);
    double inv[16];
    // inv collects the transposed cofactors, laid out by rows like a; dividing them by the
    // determinant gives the inverse. No element of a is assumed to be 0 or 1, so projections can
    // be inverted too.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of a times the first column of inv reuses the cofactors already computed.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A singular matrix, such as a TRS with a zero scale on one axis, yields all zeros instead of
    // infinities. The test is exact, so nearly singular matrices are still divided.
    if (det == 0.0) {
        for (auto& col : out.m)
            for (float& e : col) e = 0.0f;
        return out;
    }
    const double invDet = 1.0 / det;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(inv[r * 4 + c] * invDet);
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = at(c, r);
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = (*this) * Vector4(p.x, p.y, p.z, 1.0f);
    if (v.w == 0.0f) return {v.x, v.y, v.z};  // point at infinity: no divide
    const float inv = 1.0f / v.w;
    return {v.x * inv, v.y * inv, v.z * inv};
}

// Ignores the bottom row and does not divide by w, so it suits matrices whose bottom row is (0, 0,
// 0, 1), such as those from TRS. A perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as a direction has no position; scale still changes its
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    float r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = at(i, 0) * v.x + at(i, 1) * v.y + at(i, 2) * v.z + at(i, 3) * v.w;
    return {r[0], r[1], r[2], r[3]};
}

// The product applies b first, then a, to a column vector, so a parent's matrix goes on the left.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.at(r, k) * b.at(k, c);
            out.at(r, c) = s;
        }
    return out;
}

// ---------------------------------------------------------------- Color

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool Color::FromHtml(const std::string& html, Color& out) {
    // Accepts six or eight hex digits after the '#'; short forms and names are refused.
    if ((html.size() != 7 && html.size() != 9) || html[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1 and keeps that value when only six digits are given.
    float ch[4] = {0, 0, 0, 1};
    const int n = static_cast<int>(html.size() - 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int hi = hex(html[1 + 2 * i]), lo = hex(html[2 + 2 * i]);
        // out is written only after every digit has been read, so a failed call leaves it
        // unchanged.
        if (hi < 0 || lo < 0) return false;
        // "#FF8000" gives 255, 128 and 0, or 1, about 0.502 and 0.
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// ---------------------------------------------------------------- Bounds

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    // Points on the faces count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 aMin = min(), aMax = max(), bMin = o.min(), bMax = o.max();
    // Boxes overlap when their ranges overlap on all three axes; touching faces count.
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
}

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are taken before center changes, as they depend on it. On one axis, center 0
    // and extents 1 with a point at 3 give -1 to 3, so center 1 and extents 2.
    const Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since the boxes are aligned to the axes.
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
}

void Rect::Reflect(RecordBuilder<Rect>& r) {
    r.FIELD(x);
    r.FIELD(y);
    r.FIELD(width);
    r.FIELD(height);
}

// Records the stored form, center and half size, rather than the corners.
void Bounds::Reflect(RecordBuilder<Bounds>& r) {
    r.FIELD(center);
    r.FIELD(extents);
}

}  // namespace platform

// Vector, quaternion, matrix and colour types of the engine layer.
// Conventions: Y up, Z forward, X right, left-handed; angles in degrees;
// Euler order Z, then X, then Y (q = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)),
// eulerAngles each in [0, 360).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Reflect.h"

namespace platform {

// Scalar helpers with no state of their own. Angles are in degrees, so multiply by Deg2Rad before
// handing one to the std trigonometric functions, which take radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal float, not the rounding step near 1: adding it to 1.0f gives 1.0f again.
    // As a tolerance it does little more than tell zero from nonzero.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = INFINITY;
    // The lower bound is tested first, and lo is expected to be no greater than hi. NaN fails both
    // comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Clamping t keeps the result between a and b: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped
    // gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // Zero counts as positive, so the result is 1 or -1 and can't be used to detect zero.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b);
    // Rounds half to even, as the engine's Round does (2.5 -> 2, 3.5 -> 4).
    static float Round(float v);
    // Halves follow Round, so 2.5 becomes 2. The rounded value must fit in an int, as it must for
    // the two conversions below.
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    // The floor comes before the cast because a cast alone drops the fraction towards zero: -1.5
    // must give -2, not -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Abs(float v) { return std::fabs(v); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; square the limit as well, so "within
    // 5" becomes sqrMagnitude() <= 25.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Divides each component without testing s, so the caller must keep s nonzero to get finite
    // results.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison; use Distance for tolerance.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Left implicit so that a Vector2 can be passed wherever a Vector3 is taken, landing on the
    // plane z = 0. The conversion back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    // The index is not range-checked: 0 is x, 1 is y and any other value reads z. The writable
    // overload below maps indices the same way.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign. Cross(right,
    // up) is (0, 0, 1), which is forward; parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // Signed angle in degrees about axis, -180..180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Multiplies component by component. It is a named function because operator* here only takes
    // a scalar, which keeps it from being mistaken for Dot or Cross.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact, component by component, so values that took different arithmetic paths may differ in
    // the last bit. Compare Distance with a limit when that matters.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    explicit operator Vector2() const { return {x, y}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

// A rotation with (x, y, z) as the vector part and w as the scalar part. Inverse and the product
// with a vector are right only at unit length, so normalise after arithmetic that may drift. q and
// -q turn a vector the same way.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Z, then X, then Y, degrees.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward (Z) points along `forward`, with up as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Negating the vector part gives the conjugate, which equals the inverse only for a unit
    // quaternion. No division by the squared length is done.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Angle(Quaternion a, Quaternion b);
    // For unit quaternions this is the cosine of half the angle between them, up to sign: identity
    // against a 90 degree turn gives about 0.7071. A negative result means one of the pair is
    // written with the opposite sign.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The products and the normalisation run for every transform change:
    // inline, with the same arithmetic in the same order as anywhere else.
    Quaternion normalized() const {
        const float mag = std::sqrt(Dot(*this, *this));
        // A length this close to zero holds no usable direction, and dividing by zero would spread
        // NaN into whatever uses the result. Identity stands for "no rotation" instead.
        if (mag < 1e-20f) return identity();
        return {x / mag, y / mag, z / mag, w / mag};
    }
    // Euler angles (Z, X, Y order), each in [0, 360).
    Vector3 eulerAngles() const;
    // eulerAngles().y alone (the heading), without working out the other two.
    float eulerY() const;
    // The combined rotation applies b first and then a, so the operands can't be swapped. In a
    // hierarchy that puts the parent's rotation on the left and the child's local one on the
    // right.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Turns v without building a matrix; q must have unit length. For 90 degrees about up, q is
    // about (0, 0.7071, 0, 0.7071). With v = (0, 0, 1), t is (1.4142, 0, 0), t * w is (1, 0, 0)
    // and u x t is (0, 0, -1), so the sum is (1, 0, 0): forward has turned to right.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z).
        const Vector3 u(q.x, q.y, q.z);
        // The factor 2 is folded in here because both remaining terms need it.
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares the four numbers, not the rotations: q and -q turn vectors alike but are unequal
    // here.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

// Column-major 4x4 matrix; m[col][row]. Multiplies column vectors.
struct Matrix4x4 {
    // Each inner brace is one column, so a translation sits in m[3][0] to m[3][2]. The default is
    // identity, which is why identity() can return an empty initialiser.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed perspective projection to OpenGL clip space (z in -1..1), fov in degrees (vertical).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Left-handed like Perspective: z = near -> -1, z = far -> +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // All zeros when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Takes the row first although storage is indexed by column first: at(0, 3) is m[3][0], the x
    // translation. Go through this when copying formulas written in row, column order.
    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }
    Vector3 MultiplyPoint(Vector3 p) const;      // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// Channels are floats with 1 as full strength, and nothing here clamps them. Alpha defaults to 1,
// so Color() is opaque black while clear() is black with zero alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green is 235/255 and blue is 4/255, so this does not compare equal to Color(1, 1, 0).
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t);
    // "#RRGGBB" or "#RRGGBBAA"; false and `out` untouched on bad input.
    static bool FromHtml(const std::string& html, Color& out);
    friend constexpr bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

// Axis-aligned box by centre and extents.
struct Bounds {
    // Declares the registration hook and the record name. RegisterCoreTypes registers this type,
    // so other records can hold a Bounds field without registering it themselves.
    CARPARK_REFLECT_RECORD(Bounds, "Bounds");
    Vector3 center;
    // Half the size on each axis. Keep it non-negative, or min() and max() change places.
    Vector3 extents;
    constexpr Bounds() = default;
    // Takes the full size but stores half of it: a size of (4, 2, 6) becomes extents of (2, 1, 3).
    // Assign to extents directly only with values already halved.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& b);
};

struct Rect {
    CARPARK_REFLECT_RECORD(Rect, "Rect");
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    // x and y name the minimum corner, not the centre. xMax and yMax are worked out on demand, so
    // moving x or y moves the whole rectangle.
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the edge shared by
    // two neighbours belongs to one of them. Rect(0, 0, 10, 10) contains (0, 0) but not (10, 5),
    // and a zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    // d is a distance only while direction has unit length; a negative d gives a point behind the
    // origin.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

}  // namespace platform

/*
 * Pins the conventions and edge cases of the vector, quaternion, matrix, color, bounds and scalar
 * math to values worked out by hand. The helpers at the top carry the comparisons: vectors by
 * component, angles modulo 360, rotations regardless of quaternion sign. The axis tests fix a
 * left-handed frame with X right, Y up and Z forward, and the Euler, LookRotation and matrix tests
 * build on it, often by comparing with AngleAxis. Tolerances absorb float rounding, while exact
 * comparisons are kept for results that should not depend on it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {
namespace {

// Angles get a wider tolerance because floats just below 360 are already about 0.00003 apart, and
// inverse trigonometry near its limits magnifies rounding further.
constexpr float kTol = 1e-4f;       // unit vectors, quaternions, matrices
constexpr float kAngleTol = 1e-2f;  // degrees

void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol) << "x";
    EXPECT_NEAR(a.y, b.y, tol) << "y";
    EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// Same rotation: q and -q are equal.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its absolute value is 1 when they agree. The cosine is flat there: a tolerance of 1e-5
    // corresponds to a turn of about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f)
        << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y
        << "," << b.z << "," << b.w << ")";
}

void ExpectAngles(Vector3 got, Vector3 want) {
    // Comparing through DeltaAngle makes 359.999 match 0 and lets a test ask for -10 where 350 is
    // returned. It therefore says nothing about the range, which ExpectInRange360 checks.
    EXPECT_NEAR(Mathf::DeltaAngle(got.x, want.x), 0.0f, kAngleTol)
        << "x " << got.x << " want " << want.x;
    EXPECT_NEAR(Mathf::DeltaAngle(got.y, want.y), 0.0f, kAngleTol)
        << "y " << got.y << " want " << want.y;
    EXPECT_NEAR(Mathf::DeltaAngle(got.z, want.z), 0.0f, kAngleTol)
        << "z " << got.z << " want " << want.z;
}

void ExpectInRange360(Vector3 e) {
    for (int i = 0; i < 3; ++i) {
        // The range is half open: 0 belongs to it, 360 does not.
        EXPECT_GE(e[i], 0.0f) << i;
        EXPECT_LT(e[i], 360.0f) << i;
    }
}

// ---------------------------------------------------------------- axis conventions

TEST(MathQuaternion, AxisConventionsLeftHanded) {
    // Each line fixes the sign of a quarter turn. With the opposite handedness the result would be
    // the opposite vector, far outside the tolerance.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::right(), Vector3::back());
    // Cross follows the same hand: right x up = forward.
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // A positive signed angle has the same sense as a positive AngleAxis turn: forward to right
    // about up is +90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                kAngleTol);
    // Euler axes alone agree with AngleAxis.
    ExpectSameRotation(Quaternion::Euler(30, 0, 0), Quaternion::AngleAxis(30, Vector3::right()));
    ExpectSameRotation(Quaternion::Euler(0, 30, 0), Quaternion::AngleAxis(30, Vector3::up()));
    ExpectSameRotation(Quaternion::Euler(0, 0, 30), Quaternion::AngleAxis(30, Vector3::forward()));
}

TEST(MathQuaternion, EulerOrderZThenXThenY) {
    const float x = 25, y = -70, z = 40;
    // A quaternion product applies its rightmost factor first, so Z stands last here.
    const Quaternion expected = Quaternion::AngleAxis(y, Vector3::up()) *
                                Quaternion::AngleAxis(x, Vector3::right()) *
                                Quaternion::AngleAxis(z, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(x, y, z), expected);
    // Z first: a vector is turned about Z, then X, then Y.
    const Vector3 v(0.3f, -0.5f, 0.8f);
    // The brackets turn the vector one axis at a time, which also checks that rotating by a
    // product equals rotating by its factors in turn.
    const Vector3 stepwise = Quaternion::AngleAxis(y, Vector3::up()) *
                             (Quaternion::AngleAxis(x, Vector3::right()) *
                              (Quaternion::AngleAxis(z, Vector3::forward()) * v));
    ExpectNear(Quaternion::Euler(x, y, z) * v, stepwise);
}

TEST(MathQuaternion, EulerRoundTripTable) {
    // Modulo 360, every x here lies strictly between -90 and 90 (300 stands for -60, 359 for -1).
    // Within that range a rotation has just one set of Euler angles, so they can be compared one
    // by one. A row with x outside it would come back as different angles for the same rotation.
    const Vector3 table[] = {
        {0, 0, 0},       {10, 20, 30},  {45, 0, 0},      {0, 45, 0},      {0, 0, 45},
        {89, 10, 20},    {-89, 350, 5}, {300, 200, 100}, {359, 359, 359}, {30, 180, 270},
        {-45, -45, -45}, {60, 90, 180}, {1, 2, 3},       {15, 271, 181},  {89.5f, 123, 321},
    };
    for (const Vector3& e : table) {
        SCOPED_TRACE(testing::Message() << "euler (" << e.x << "," << e.y << "," << e.z << ")");
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        ExpectInRange360(back);
        ExpectAngles(back, e);
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
}

TEST(MathQuaternion, EulerAnglesWrapInto0To360) {
    ExpectAngles(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0});
    const Vector3 e = Quaternion::Euler(-10, 370, 0).eulerAngles();
    EXPECT_NEAR(e.x, 350.0f, kAngleTol);
    EXPECT_NEAR(e.y, 10.0f, kAngleTol);
    // A z of zero may pick up a tiny negative error and wrap to just under 360, so both ends of
    // the range are accepted.
    EXPECT_TRUE(e.z < kAngleTol || e.z > 360.0f - kAngleTol);
    const Vector3 f = Quaternion::Euler(-30, -90, -1).eulerAngles();
    EXPECT_NEAR(f.x, 330.0f, kAngleTol);
    EXPECT_NEAR(f.y, 270.0f, kAngleTol);
    EXPECT_NEAR(f.z, 359.0f, kAngleTol);
    ExpectInRange360(Quaternion::identity().eulerAngles());
    EXPECT_EQ(Quaternion::identity().eulerAngles(), Vector3::zero());
    // A tiny negative angle must not read as 360.
    ExpectInRange360(Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).eulerAngles());
    // x beyond 90 reads as the equivalent (180 - x, y + 180, z + 180).
    ExpectAngles(Quaternion::Euler(100, 0, 0).eulerAngles(), {80, 180, 180});
}

TEST(MathQuaternion, EulerGimbalLock) {
    for (float x : {90.0f, -90.0f}) {
        for (const Vector3 yz : {Vector3(0, 30, 0), Vector3(0, 0, 30), Vector3(0, 200, 45)}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << yz.y << " z " << yz.z);
            // With x at 90 or -90 the Y and Z turns share one axis, so only their combination is
            // left. For y 200 and z 45 the heading comes back as 200 - 45 = 155 at x 90, and as
            // 200 + 45 = 245 at x -90. That is why y is not compared with its input, only the
            // rebuilt rotation.
            const Quaternion q = Quaternion::Euler(x, yz.y, yz.z);
            const Vector3 e = q.eulerAngles();
            ExpectInRange360(e);
            EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, kAngleTol);
            EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0.0f), 0.0f,
                        kAngleTol);  // all of the turn goes to y
            ExpectSameRotation(Quaternion::Euler(e), q);
        }
    }
}

TEST(MathQuaternion, HeadingAloneIsEulerYToTheBit) {
    // Plain headings, tilted and rolled turns, both gimbal locks, a tiny
    // negative heading (wraps to 0, not 360) and an unnormalised quaternion.
    const Quaternion cases[] = {Quaternion::Euler(0, 37.5f, 0),     Quaternion::Euler(12, 250, -8),
                                Quaternion::Euler(90, 200, 45),     Quaternion::Euler(-90, 30, 0),
                                Quaternion::Euler(0, -1e-6f, 0),    Quaternion::Euler(100, 10, 170),
                                Quaternion(0.1f, 0.7f, -0.2f, 1.5f), Quaternion::identity()};
    for (const Quaternion& q : cases) {
        SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        // Comparing bits rejects even a last-digit difference and tells -0 from 0, so eulerY and
        // eulerAngles have to round alike. A change to the arithmetic of one must be matched in
        // the other.
        EXPECT_EQ(std::bit_cast<uint32_t>(q.eulerY()), std::bit_cast<uint32_t>(q.eulerAngles().y));
    }
}

// ---------------------------------------------------------------- LookRotation / FromTo

TEST(MathQuaternion, LookRotation) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()),
                       Quaternion::AngleAxis(90, Vector3::up()));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back()),
                       Quaternion::AngleAxis(180, Vector3::up()));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::down()),
                       Quaternion::AngleAxis(90, Vector3::right()));

    const Vector3 fwd = Vector3(1, 2, 3).normalized();
    const Vector3 up = Vector3(0.2f, 1, -0.1f);
    const Quaternion q = Quaternion::LookRotation(fwd, up);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    ExpectNear(q * Vector3::forward(), fwd);
    // The given up is not perpendicular to fwd (their dot product is about 0.51), so the rotation
    // cannot carry up exactly onto it. Only the part of it at right angles to fwd can be honoured.
    const Vector3 qUp = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(qUp, fwd), 0.0f, kTol);
    // qUp lies in the plane of fwd and up, on up's side.
    EXPECT_NEAR(Vector3::Dot(qUp, Vector3::Cross(fwd, up).normalized()), 0.0f, kTol);
    EXPECT_GT(Vector3::Dot(qUp, up), 0.0f);
    // Roll about forward by the up vector.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                       Quaternion::AngleAxis(-90, Vector3::forward()));

    // Degenerate inputs give a finite rotation.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // With forward parallel to up their cross product is zero and the roll is undetermined, so
    // only the forward direction is checked.
    const Quaternion straightUp = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    ExpectNear(straightUp * Vector3::forward(), Vector3::up());
}

TEST(MathQuaternion, FromToRotation) {
    // Most pairs are not of unit length, or point the same or opposite way. Opposite vectors have
    // no single turning axis, so the checks look at where the first vector lands and how far it
    // turned, not at which axis was chosen.
    const Vector3 pairs[][2] = {
        {Vector3::forward(), Vector3::right()}, {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
        {Vector3::up(), Vector3::up()},         {Vector3::up(), Vector3::down()},
        {Vector3::right(), Vector3::left()},    {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message()
                     << "from (" << p[0].x << "," << p[0].y << "," << p[0].z << ") to (" << p[1].x
                     << "," << p[1].y << "," << p[1].z << ")");
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        ExpectNear(q * p[0].normalized(), p[1].normalized());
        // The turn must be no larger than the angle between the two vectors, which rules out added
        // twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]),
                    kAngleTol);
    }
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                       Quaternion::AngleAxis(90, Vector3::up()));
}

TEST(MathQuaternion, SlerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30),
                       Quaternion::AngleAxis(30, Vector3::up()));
    // The last argument is the largest step in degrees. A step of 500 exceeds the 90 between the
    // two and stops at b instead of passing it.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500), b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, kAngleTol);
    // Shortest path through a sign-flipped target.
    const Quaternion nb(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and nb is negative. Blending without flipping one sign would go the
    // long way round and give -135 degrees at the halfway point instead of 45.
    ExpectSameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
}

// ---------------------------------------------------------------- Matrix4x4

void ExpectIdentity(const Matrix4x4& m, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.at(r, c), r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

TEST(MathMatrix, InverseTimesMatrixIsIdentity) {
    // The set goes from rigid to unevenly scaled to projective. The perspective matrix has no 0,
    // 0, 0, 1 bottom row, so an inverse that takes the matrix to be affine would fail on it.
    const Matrix4x4 mats[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0.5f, 100}, Quaternion::Euler(80, -150, 45), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100),
    };
    for (const Matrix4x4& m : mats) {
        // Both orders are multiplied out, so the result has to be an inverse from the left and
        // from the right.
        ExpectIdentity(m.inverse() * m, 1e-4f);
        ExpectIdentity(m * m.inverse(), 1e-4f);
    }
    Matrix4x4 singular;
    // A zero on the diagonal leaves the matrix without an inverse. The answer is then all zeros,
    // not the infinities that dividing by a zero determinant would give.
    singular.at(2, 2) = 0;
    const Matrix4x4 z = singular.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(z.at(r, c), 0.0f);
}

TEST(MathMatrix, TRSIsTranslateRotateScaleOnColumnVectors) {
    const Vector3 t(1, 2, 3), s(2, 3, 4);
    const Quaternion r = Quaternion::Euler(20, 40, 60);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    // Scaling comes first: (2, 3, 4) times (0.5, -1, 2) is (1, -3, 8), which is then rotated and
    // moved by t.
    const Vector3 p(0.5f, -1, 2);
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    // MultiplyPoint also divides by w, as the perspective test shows. For a TRS matrix w is 1, so
    // both point functions agree.
    ExpectNear(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p));
    // Directions take scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    // Column-major storage: translation in column 3.
    EXPECT_EQ(m.m[3][0], 1.0f);
    EXPECT_EQ(m.m[3][1], 2.0f);
    EXPECT_EQ(m.m[3][2], 3.0f);
    // T * R * S composes the same.
    const Matrix4x4 composed = Matrix4x4::TRS(t, Quaternion::identity(), Vector3::one()) *
                               Matrix4x4::TRS(Vector3::zero(), r, Vector3::one()) *
                               Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), s);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(composed.at(i, j), m.at(i, j), kTol);
    const Matrix4x4 tr = m.transpose();
    // Transposing only moves elements, so equality is exact. This pair holds 1 (the x of t) and 0
    // in m, so a transpose returning its input unchanged would be noticed.
    EXPECT_EQ(tr.at(0, 3), m.at(3, 0));
    EXPECT_EQ(tr.at(1, 2), m.at(2, 1));
}

TEST(MathMatrix, PerspectiveLeftHandedGlClip) {
    const float n = 0.5f, f = 100.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, n, f);
    // After the division by w, depth runs from -1 at the near plane to 1 at the far plane, the
    // OpenGL range, not 0 to 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, n}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, f}).z, 1.0f, 1e-4f);
    // The plain product keeps w undivided, and w equals the distance along +Z.
    const Vector4 clip = p * Vector4(0, 0, 10, 1);
    EXPECT_NEAR(clip.w, 10.0f, 1e-5f);  // camera looks down +Z
    // fov 90: the top edge at y = z, the right edge at x = z * aspect.
    EXPECT_NEAR(p.MultiplyPoint({0, 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({20, 0, 10}).x, 1.0f, 1e-5f);
    // X right, Y up stay right and up.
    EXPECT_GT(p.MultiplyPoint({1, 1, 10}).x, 0.0f);
    EXPECT_GT(p.MultiplyPoint({1, 1, 10}).y, 0.0f);

    // The box from -4 to 4, -2 to 2 and 1 to 11 maps onto the cube from -1 to 1. Two opposite
    // corners are enough to pin scale and offset on each axis.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    ExpectNear(o.MultiplyPoint({4, 2, 1}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({-4, -2, 11}), {-1, -1, 1});
}

// ---------------------------------------------------------------- Mathf

TEST(MathMathf, RoundHalfToEven) {
    // Each row is an input and its result. 0.49999997 is the largest float below one half; adding
    // 0.5 to it rounds up to 1, so rounding by floor(x + 0.5) would wrongly give 1. At 1e9 floats
    // are 64 apart and the value must come back unchanged.
    const float table[][2] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2},   {3.5f, 4},        {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {7, 7},     {-7, -7},    {1e9f, 1e9f},
    };
    for (const auto& row : table) EXPECT_EQ(Mathf::Round(row[0]), row[1]) << row[0];
    EXPECT_EQ(Mathf::RoundToInt(4.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(5.5f), 6);
    EXPECT_EQ(Mathf::RoundToInt(-5.5f), -6);
}

TEST(MathMathf, DeltaAngle) {
    // Each row is from, to and the signed shortest turn. A half turn reads as +180 in either
    // direction, so 0 to -180 gives 180. Whole turns drop out: 1080 to -1 is -1081, which leaves
    // -1.
    const float table[][3] = {
        {0, 90, 90},    {90, 0, -90},  {0, 180, 180}, {180, 0, 180},  {0, -180, 180},
        {10, 350, -20}, {350, 10, 20}, {0, 540, 180}, {-720, 30, 30}, {1080, -1, -1},
        {0, 181, -179}, {0, 179, 179}, {45, 45, 0},   {0, 360, 0},
    };
    for (const auto& row : table) {
        const float d = Mathf::DeltaAngle(row[0], row[1]);
        EXPECT_NEAR(d, row[2], 1e-4f) << row[0] << " -> " << row[1];
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
    // The short way from 350 to 10 is 20 degrees, so halfway is 350 + 10 = 360; the result is not
    // wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
}

TEST(MathMathf, RepeatPingPongMisc) {
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350.0f, 1e-4f);
    // Adding 360 to -1e-7 rounds to 360 in a float, so the result has to be kept below the length
    // explicitly.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360), 360.0f);
    // With length 2 the value climbs to 2 and falls back over a period of 4, so 3 and 5 both read
    // as 1.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1.0f, 1e-5f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave a zero span to divide by; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    // In a float, 1 + 1e-7 is the very next value above 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathMathf, SmoothDampConvergesWithoutOvershoot) {
    // SmoothDamp keeps its velocity in v from call to call, so v has to be reset to 0 before each
    // separate run below.
    float v = 0, x = 0;
    float prev = x;
    // 600 steps of 1/60 make ten seconds, over thirty times the smooth time. Each step must
    // neither pass 10 nor move back.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // After smoothTime the critically damped spring is roughly 60% of the way.
    v = 0;
    x = 0;
    // Sixty steps add up to one second, exactly the smooth time. A critically damped spring of
    // frequency 2 / smoothTime has then covered 1 - 3 / e^2, about 0.594, which the limits of 0.5
    // and 0.7 enclose.
    for (int i = 0; i < 60; ++i)
        x = Mathf::SmoothDamp(x, 1, v, 1.0f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 0.7f);
    // maxSpeed limits the step.
    v = 0;
    // At a top speed of 1 for one second the value may move about 1 of the 100 units, however
    // short the smooth time.
    x = Mathf::SmoothDamp(0, 100, v, 0.1f, 1.0f, 1.0f);
    EXPECT_LE(x, 1.0f + 1e-4f);
    // Zero deltaTime changes nothing and stays finite.
    v = 0;
    // Working out a velocity by dividing by the time step would give 0 / 0 here, hence the check
    // that v stays finite.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, v, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(v));
}

// ---------------------------------------------------------------- Color

TEST(MathColor, FromHtml) {
    Color c;
    // Six digits leave alpha at 1; with eight, the last pair is alpha. Each pair is divided by
    // 255, so 80 becomes 128 / 255, slightly over one half.
    ASSERT_TRUE(Color::FromHtml("#FF8000", c));
    EXPECT_EQ(c, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    ASSERT_TRUE(Color::FromHtml("#00ff0080", c));
    EXPECT_EQ(c, Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_TRUE(Color::FromHtml("#aBcDeF", c));
    EXPECT_EQ(c, Color(171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f));

    const Color sentinel(0.1f, 0.2f, 0.3f, 0.4f);
    // Some of these have a valid length and fail only on their characters. The minus sign and the
    // 0x prefix are there because general number parsers such as strtoul accept them.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#FF8000000", "#GG8000",
                            "#FF 000", "#FF8000zz", "red", "#-F8000", "#0x1234"}) {
        // Starting each text from the sentinel shows that a failed parse leaves the caller's color
        // untouched, even when some digits were valid.
        Color out = sentinel;
        EXPECT_FALSE(Color::FromHtml(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, sentinel) << '"' << bad << '"';
    }
}

// ---------------------------------------------------------------- Vectors and Bounds

TEST(MathVector, Basics) {
    // A zero vector has no direction and stays zero instead of turning into NaN.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    ExpectNear(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, kAngleTol);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f,
                kAngleTol);
    // The normal has length 2, so the projection must divide by its squared length: 4 / 4 times
    // (0, 2, 0) is taken away, leaving (1, 0, 3).
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
    // A step longer than the remaining distance lands on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), Vector3(0, 0, 1));
    // A factor of 2 is clamped to 1, giving the end point.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), {2, 4, 6});
}

TEST(MathBounds, ContainsIntersectsEncapsulate) {
    // The arguments are center and full size, so this box runs from -1 to 1 on each axis. Points
    // on its surface count as inside.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // This box spans 1 to 3 in x and only touches b at 1, which counts as intersecting. The next
    // one starts at 2.1 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {0.8f, 2, 2})));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    // The added box reaches from 4.5 to 5.5 in y, so only that maximum grows; x keeps the 3 from
    // the point before.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    ExpectNear(b.max(), {3, 5.5f, 1});
}

}  // namespace
}  // namespace platform

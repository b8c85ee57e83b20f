// How the shipped vehicles drive at parking speeds, measured the way a
// player drives them: only the on-screen Gas, Brake, Left, Right and
// Handbrake buttons, on flat ground, a 10-degree slope and a 0.15 m kerb.
// Every vehicle, the smallest to the largest, meets the same table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "VehicleTestFixture.h"
#include "platform/core/Resources.h"
#include "platform/render/Install.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace vehicletest {
namespace {

struct VehicleClass {
    int index;
    const char* name;
    float turningCircle;   // kerb to kerb, metres
    float to50Lo, to50Hi;  // 0-50 km/h, seconds
};

// Kerb-to-kerb turning circles and 0-50 km/h times of real cars of each
// size, from the small hatchback to the van.
const VehicleClass kClasses[] = {
    {0, "Hatchback", 10.0f, 4.0f, 5.0f},   {1, "Hatchback1", 10.3f, 4.0f, 5.0f},
    {2, "Sedan2", 11.0f, 4.5f, 6.0f},      {3, "Sedan3", 11.0f, 4.5f, 6.0f},
    {4, "Sedan", 11.5f, 4.5f, 6.0f},       {5, "Sedan5", 11.5f, 4.5f, 6.0f},
    {6, "Estate6", 12.0f, 5.0f, 7.0f},     {7, "Estate7", 12.5f, 5.0f, 7.0f},
    {8, "Estate8", 12.5f, 5.0f, 7.0f},     {9, "Van", 13.0f, 5.0f, 7.0f},
};

class DynamicsTest : public VehicleFixture, public ::testing::WithParamInterface<VehicleClass> {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        InstallRender();
        auto button = [](MobileButtonType type) {
            auto* b = GameObject::New("Button")->AddComponent<MobileInput>();
            b->buttonType = type;
            return b;
        };
        gas = button(MobileButtonType::Gas);
        brake = button(MobileButtonType::Brake);
        left = button(MobileButtonType::Left);
        right = button(MobileButtonType::Right);
        handbrake = button(MobileButtonType::Handbrake);
    }

    // The vehicle standing settled at `at`, facing +z or along `rot`.
    void Spawn(Vector3 at, Quaternion rot = Quaternion::identity()) {
        GameObject* prefab =
            Resources::LoadPrefab("vehicles/Vehicle" + std::to_string(GetParam().index));
        ASSERT_NE(prefab, nullptr);
        car = VehicleSceneManager::SpawnPlayer(prefab, at, rot);
        ASSERT_NE(car, nullptr);
        Seconds(1.5f);
    }

    Vector3 At() const { return car->transform()->position(); }
    float Kmh() const { return car->forwardSpeed() * 3.6f; }

    // Frames until `done` or `limit` seconds; false on the limit.
    template <class F>
    bool Until(F done, float limit) {
        for (int f = 0; f < static_cast<int>(limit * 60.0f); ++f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool Standing() const { return std::fabs(car->forwardSpeed()) < 0.05f; }

    // Gas until the car does `kmh`, then let go.
    void GasTo(float kmh) {
        gas->Press();
        ASSERT_TRUE(Until([&] { return Kmh() >= kmh; }, 30.0f)) << "reaches " << kmh << " km/h";
        gas->Release();
    }

    // Metres rolled from letting go of the gas at `kmh` until it stands.
    float Rolled(float kmh) {
        GasTo(kmh);
        const Vector3 from = At();
        EXPECT_TRUE(Until([&] { return Standing(); }, 60.0f));
        return Vector3::Distance(from, At());
    }

    // A tap of the gas from rest: metres moved, and the top speed on the way.
    std::pair<float, float> Tap(float seconds) {
        const Vector3 from = At();
        float top = 0.0f;
        gas->Press();
        for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f); ++f) {
            Frames(1);
            top = std::max(top, Kmh());
        }
        gas->Release();
        for (int f = 0; f < 20 * 60 && !(f > 30 && Standing()); ++f) {
            Frames(1);
            top = std::max(top, Kmh());
        }
        return {Vector3::Distance(from, At()), top};
    }

    // From 50 km/h on the button until standing, metres.
    float StopFrom50(MobileInput* pedal) {
        GasTo(52.0f);
        Until([&] { return Kmh() <= 50.0f; }, 5.0f);
        const Vector3 from = At();
        pedal->Press();
        EXPECT_TRUE(Until([&] { return Kmh() < 0.5f; }, 20.0f));
        pedal->Release();
        return Vector3::Distance(from, At());
    }

    static void Report(const char* what, float value) {
        std::printf("    [dynamics] %-10s %-22s %7.2f\n", GetParam().name, what, value);
    }

    CarController* car = nullptr;
    MobileInput *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr,
                *handbrake = nullptr;
};

TEST_P(DynamicsTest, ReleasedGasSlowsTheCarToAStop) {
    Ground();
    Spawn({0, 0.05f, -400});
    const float from10 = Rolled(10.0f);
    Seconds(1);
    const float from20 = Rolled(20.0f);
    Report("rolled from 10 km/h", from10);
    Report("rolled from 20 km/h", from20);
    EXPECT_LT(from10, 4.0f);
    EXPECT_LT(from20, 12.0f);
    Seconds(0.5f);
    EXPECT_LT(car->speed, 0.2f) << "stands still without a brake";
}

TEST_P(DynamicsTest, ATapOfGasMovesTheCarAsFarAsItsLength) {
    Ground();
    Spawn({0, 0.05f, -400});
    const float short3 = Tap(0.3f).first;
    Seconds(1);
    const float long4 = Tap(0.4f).first;
    Report("0.3 s tap, m", short3);
    Report("0.4 s tap, m", long4);
    EXPECT_GE(short3, 0.2f);
    EXPECT_LE(short3, 1.0f);
    EXPECT_GT(long4, short3);
    EXPECT_LE(long4, 2.0f * short3) << "no cliff between a short and a longer tap";
}

TEST_P(DynamicsTest, ATapDownhillDoesNotRunAway) {
    // Falling towards +z, the car facing down it.
    Ground(Vector3::zero(), -10.0f);
    const Quaternion q = Quaternion::Euler(10.0f, 0, 0);
    Spawn(q * Vector3(0, 0.02f, 0), q);
    const auto [moved, top] = Tap(0.3f);
    Report("downhill tap, top km/h", top);
    EXPECT_LE(top, 10.0f);
    EXPECT_GT(moved, 0.1f);
    Seconds(0.5f);
    EXPECT_LT(car->speed, 0.2f) << "and holds still on the slope afterwards";
}

TEST_P(DynamicsTest, PullsAwayUphillAndHoldsWhenLetGo) {
    // Rising towards +z, the car facing up it.
    Ground(Vector3::zero(), 10.0f);
    const Quaternion q = Quaternion::Euler(-10.0f, 0, 0);
    Spawn(q * Vector3(0, 0.02f, 0), q);
    const Vector3 from = At();
    gas->Press();
    Seconds(3);
    gas->Release();
    const float climbed = Vector3::Distance(from, At());
    float top = At().z;
    for (int f = 0; f < 3 * 60; ++f) {
        Frames(1);
        top = std::max(top, At().z);
    }
    const float back = top - At().z;
    Report("uphill in 3 s, m", climbed);
    Report("rolled back, m", back);
    EXPECT_GT(climbed, 5.0f);
    EXPECT_LT(back, 0.3f) << "let go, it stops and holds on the slope";
}

TEST_P(DynamicsTest, HeldBrakeReversesOnlyAfterAMomentAndSlowly) {
    Ground();
    Spawn({0, 0.05f, -400});
    brake->Press();
    float held = 0.0f;
    ASSERT_TRUE(Until(
        [&] {
            held += 1.0f / 60.0f;
            return car->forwardSpeed() < -0.05f;
        },
        5.0f));
    float fastest = 0.0f;
    for (int f = 0; f < 4 * 60; ++f) {
        Frames(1);
        fastest = std::max(fastest, -Kmh());
    }
    Report("brake to reverse, s", held);
    Report("reverse top, km/h", fastest);
    EXPECT_GE(held, 0.3f);
    EXPECT_LT(fastest, 12.0f);
    EXPECT_GT(fastest, 4.0f) << "still backs up at a parking pace";

    // Braking to a stop and keeping the foot down: the car stands a moment first.
    brake->Release();
    ASSERT_TRUE(Until([&] { return Standing(); }, 5.0f));
    Seconds(0.5f);
    GasTo(10.0f);
    brake->Press();
    ASSERT_TRUE(Until([&] { return Standing(); }, 5.0f));
    const Vector3 stop = At();
    float stood = 0.0f;
    ASSERT_TRUE(Until(
        [&] {
            stood += 1.0f / 60.0f;
            return car->GearLabel() == "R";
        },
        5.0f));
    Report("stood before reverse, s", stood);
    EXPECT_GE(stood, 0.4f);
    EXPECT_LT(Vector3::Distance(stop, At()), 0.05f) << "and stood still meanwhile";
}

TEST_P(DynamicsTest, TurnsOnFullLockLikeItsClass) {
    Ground();
    Spawn({0, 0.05f, -400});
    // The outer front wheel traces the kerb-to-kerb circle.
    Wheel* outer = nullptr;
    for (Wheel* w : car->wheels())
        if (w->canSteer &&
            (!outer || w->transform()->localPosition().x < outer->transform()->localPosition().x))
            outer = w;
    ASSERT_NE(outer, nullptr);
    right->Press();
    Seconds(1);
    float lo = 1e9f, hi = -1e9f, turned = 0.0f, yaw = car->transform()->eulerAngles().y;
    for (int f = 0; f < 60 * 60 && turned < 400.0f; ++f) {
        if (Kmh() < 4.0f) gas->Press();
        if (Kmh() > 6.0f) gas->Release();
        Frames(1);
        const float y = car->transform()->eulerAngles().y;
        turned += Mathf::DeltaAngle(yaw, y);
        yaw = y;
        const float x = outer->transform()->position().x;
        if (turned > 30.0f) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    ASSERT_GE(turned, 400.0f) << "went round";
    // The tyre's outer edge, not its centre plane.
    const float circle = hi - lo + 0.2f;
    Report("turning circle, m", circle);
    EXPECT_NEAR(circle, GetParam().turningCircle, GetParam().turningCircle * 0.1f);
}

TEST_P(DynamicsTest, PullsAwayLikeItsClass) {
    Ground();
    Spawn({0, 0.05f, -400});
    float t = 0.0f;
    gas->Press();
    ASSERT_TRUE(Until(
        [&] {
            t += 1.0f / 60.0f;
            return Kmh() >= 50.0f;
        },
        20.0f));
    Report("0-50 km/h, s", t);
    EXPECT_GE(t, GetParam().to50Lo);
    EXPECT_LE(t, GetParam().to50Hi);
}

TEST_P(DynamicsTest, TheHandbrakeStopsLongerThanTheFootBrakeInAStraightLine) {
    Ground();
    Spawn({0, 0.05f, -400});
    const float foot = StopFrom50(brake);
    Seconds(2);
    const float hand = StopFrom50(handbrake);
    Report("foot brake from 50, m", foot);
    Report("handbrake from 50, m", hand);
    EXPECT_GT(foot, 9.0f);
    EXPECT_LT(foot, 18.0f);
    EXPECT_GT(hand, foot);
}

TEST_P(DynamicsTest, TheHandbrakeStillSwingsTheTailAtSpeed) {
    // The same turn at 40 km/h with and without the handbrake.
    auto turn = [&](bool pull) {
        SetUp();
        Ground();
        Spawn({0, 0.05f, -400});
        GasTo(40.0f);
        right->Press();
        if (pull) handbrake->Press();
        const float from = car->transform()->eulerAngles().y;
        Seconds(1.0f);
        return std::fabs(Mathf::DeltaAngle(from, car->transform()->eulerAngles().y));
    };
    const float steered = turn(false);
    const float pulled = turn(true);
    Report("yaw in 1 s, steered", steered);
    Report("yaw in 1 s, handbrake", pulled);
    EXPECT_GT(pulled, steered * 1.1f) << "the locked rear lets go and the car turns tighter";
}

TEST_P(DynamicsTest, CrossesAKerbWithoutBeingKickedBack) {
    // Creeping, at a walk and briskly.
    for (const float pace : {3.0f, 6.0f, 10.0f}) {
        SCOPED_TRACE(pace);
        SetUp();  // a fresh world for each pace
        Ground();
        // A kerb across the road, 0.15 m high and deep enough to stand on.
        GameObject* kerb = GameObject::New("Kerb");
        kerb->transform()->SetPosition({0, 0.075f, -370.0f});
        kerb->AddComponent<BoxCollider>()->size = Vector3(40.0f, 0.15f, 20.0f);
        Spawn({0, 0.05f, -400});
        float slowest = 1e9f;
        bool crossed = false;
        for (int f = 0; f < 60 * 60 && !crossed; ++f) {
            if (Kmh() < pace - 1.0f) gas->Press();
            if (Kmh() > pace + 1.0f) gas->Release();
            Frames(1);
            if (f > 60) slowest = std::min(slowest, Kmh());
            crossed = At().z > -375.0f;
        }
        const std::string what = "kerb at " + std::to_string(static_cast<int>(pace)) + ", slowest";
        Report(what.c_str(), slowest);
        EXPECT_TRUE(crossed) << "climbs the kerb";
        EXPECT_GE(slowest, 0.0f) << "never pushed backwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, DynamicsTest, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vehicletest

// The car's sounds on the real mission 1, headless: the engine voice runs
// only with the engine, its pitch climbs as the car speeds up, the tyres
// squeal in a slide and not in a straight drive, a hard hit thumps once (the
// road never does), and the settings' sound switch and a
// low-end device silence all of it, the level's parked chime included.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "level/GameControllerNEW.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehiclekit/CarController.h"
#include "store/StoreKeys.h"
#include "vehicle/VehicleSounds.h"

using namespace platform;

namespace {

class VehicleSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    void Load() {
        ASSERT_TRUE(SceneManager::LoadSceneNow(2)) << carpark::testing::LogText();
        Engine::Advance(1.5f);
        ASSERT_TRUE(GameControllerNEW::playerRef);
        car = GameControllerNEW::playerRef->GetComponentInChildren<CarController>();
        sounds = GameControllerNEW::playerRef->GetComponentInChildren<VehicleSounds>();
        ASSERT_TRUE(car && sounds);
        ASSERT_TRUE(sounds->engineClip && sounds->crashClip) << "the car file names its clips";
    }
    static Collision Hit(const char* tag, float speed) {
        Collision c;
        c.gameObject = GameObject::New("Other");
        c.gameObject->tag = tag;
        c.relativeVelocity = Vector3(0, 0, speed);
        return c;
    }
    CarController* car = nullptr;
    VehicleSounds* sounds = nullptr;
};

TEST_F(VehicleSoundsTest, EngineNoteFollowsTheEngineAndClimbsWithSpeed) {
    Load();
    EXPECT_FALSE(sounds->engineSource()->isPlaying()) << "engine off";
    car->StartEngine();
    Engine::Advance(1.5f);
    ASSERT_TRUE(car->engineRunning);
    ASSERT_TRUE(sounds->engineSource()->isPlaying());
    EXPECT_TRUE(sounds->engineSource()->loop);
    const float idle = sounds->engineSource()->pitch;
    EXPECT_NEAR(idle, sounds->minPitch, 0.01f);
    car->externalController = true;
    car->throttleInput = 1.0f;
    float last = idle;
    for (int i = 0; i < 3; ++i) {
        Engine::Advance(0.6f);
        EXPECT_GT(sounds->engineSource()->pitch, last) << "at " << car->speed << " km/h";
        last = sounds->engineSource()->pitch;
    }
    EXPECT_LE(last, sounds->maxPitch);
    car->KillEngine();
    Engine::Advance(0.2f);
    EXPECT_FALSE(sounds->engineSource()->isPlaying());
}

TEST_F(VehicleSoundsTest, HardHitsThumpOnceTheRoadAndTapsNever) {
    Load();
    AudioSource* fx = sounds->crashSource();
    sounds->OnCollisionEnter(Hit("ToIgnore", 10.0f));
    sounds->OnCollisionEnter(Hit("Untagged", 0.5f));
    EXPECT_EQ(sounds->crashes(), 0);
    EXPECT_TRUE(fx->oneShots().empty());
    sounds->OnCollisionEnter(Hit("Untagged", 4.0f));
    sounds->OnCollisionEnter(Hit("Untagged", 4.0f));  // the same impact's second contact
    EXPECT_EQ(sounds->crashes(), 1);
    ASSERT_EQ(fx->oneShots().size(), 1u);
    EXPECT_EQ(fx->oneShots()[0].clip, sounds->crashClip);
    Engine::Advance(0.5f);
    sounds->OnCollisionEnter(Hit("Untagged", 4.0f));
    EXPECT_EQ(sounds->crashes(), 2) << "a new hit after the quiet time";
}

TEST_F(VehicleSoundsTest, TyresSquealInASlideAndWithTheHandbrakeNotDrivingStraight) {
    Load();
    ASSERT_TRUE(sounds->skidClip) << "the car file names its skid clip";
    car->StartEngine();
    Engine::Advance(1.5f);
    car->externalController = true;
    car->throttleInput = 1.0f;
    Engine::Advance(2.0f);
    ASSERT_GT(car->speed, 15.0f);
    EXPECT_FALSE(sounds->skidSource()->isPlaying()) << "straight ahead at " << car->speed << " km/h";

    // Pushed sideways, as in a hard turn that lets go.
    Rigidbody* body = car->rigid();
    body->SetVelocity(body->velocity() + car->transform()->right() * 6.0f);
    Engine::Advance(0.05f);
    EXPECT_TRUE(sounds->skidSource()->isPlaying());
    EXPECT_GT(sounds->SkidAmount(), 0.5f);
    EXPECT_TRUE(sounds->skidSource()->loop);

    // The slide dies away; then the handbrake at speed drags the wheels.
    Engine::Advance(2.0f);
    EXPECT_FALSE(sounds->skidSource()->isPlaying());
    car->handbrakeInput = 1.0f;
    Engine::Advance(0.05f);
    EXPECT_TRUE(sounds->skidSource()->isPlaying()) << "at " << car->speed << " km/h";
}

// The sound switch off, and a low-end device: nothing of the car or the chime is heard.
TEST_F(VehicleSoundsTest, SoundSwitchAndLowEndDeviceSilenceEverything) {
    for (const auto& key : {StoreKeys::Sound, StoreKeys::LowEndDevice}) {
        SCOPED_TRACE(std::string(key));
        carpark::testing::CleanStart();
        PlayerPrefs::SetInt(key, 1);
        Load();
        car->StartEngine();
        Engine::Advance(1.5f);
        ASSERT_TRUE(car->engineRunning);
        EXPECT_FALSE(sounds->engineSource()->isPlaying());
        sounds->OnCollisionEnter(Hit("Untagged", 4.0f));
        EXPECT_EQ(sounds->crashes(), 1) << "the hit still counts";
        EXPECT_TRUE(sounds->crashSource()->oneShots().empty());
        auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
        gc->PlayParkedSound();
        EXPECT_TRUE(gc->ClickSource->oneShots().empty());
    }
    // Switched back on (the pause panel's switch), the engine is heard at once.
    PlayerPrefs::SetInt(StoreKeys::LowEndDevice, 0);
    PlayerPrefs::SetInt(StoreKeys::Sound, 0);
    Engine::Advance(0.1f);
    EXPECT_TRUE(sounds->engineSource()->isPlaying());
}

}  // namespace

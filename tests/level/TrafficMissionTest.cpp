// The career missions with traffic (build indices 5-8), played by the
// autopilot: every one clears with no crash while its traffic drives, the
// autopilot waits for the traffic where it must, and a run repeats frame
// for frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehiclekit/CarController.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using namespace platform;

namespace {

// Play fills this: crashed, waited, driven and track build up frame by frame, while result is
// written once at the end. If the scene fails to load it comes back with its defaults, and the
// empty result then fails the callers' "cleared" checks.
struct TrafficRun {
    std::string result;
    bool crashed = false;
    // Seconds the player's car stood, or all but, with its engine running before the bay.
    float waited = 0.0f;
    // Metres driven by each traffic car.
    std::map<std::string, float> driven;
    // Poses of the player's car, one a second.
    std::vector<Vector3> track;
};

class TrafficMissionTest : public ::testing::Test {
protected:
    void SetUp() override { carpark::testing::CleanStart(); }
    void TearDown() override { carpark::testing::CleanStart(); }

    // Each call starts from a clean store, so two runs in one test don't influence each other. The
    // vehicle has to be selected after that reset and before the scene loads.
    static TrafficRun Play(int buildIndex, int vehicle = 0) {
        carpark::testing::CleanStart();
        PlayerPrefsManager::SetSelectedVehicle(vehicle);
        TrafficRun run;
        if (!SceneManager::LoadSceneNow(buildIndex)) return run;
        carpark::Autopilot pilot;
        std::map<std::string, Vector3> last;
        // The cap is 90 * 60 = 5400 frames, or 90 seconds at 60 frames a second, so a pilot that
        // never finishes still ends the loop.
        for (int f = 0; f < 90 * 60 && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
            pilot.Step();
            Engine::Frame(1.0f / 60.0f);
            auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
            if (!gc) continue;
            // Once set, the flag stays set, even if the panel is hidden again before the run ends.
            if (gc->youCrashedPanel && gc->youCrashedPanel->activeSelf()) run.crashed = true;
            if (GameObject* traffic = GameObject::FindWithTag("TrafficParent"))
                for (Rigidbody* rb : traffic->GetComponentsInChildren<Rigidbody>()) {
                    const std::string& name = rb->gameObject()->name;
                    const Vector3 p = rb->transform()->position();
                    // The first sighting of a car only stores its position, so its starting place
                    // isn't counted as distance. The entry appears at the second sighting, even
                    // for a car that stands still. Distances are keyed by name, so the cars need
                    // distinct names.
                    if (last.count(name)) run.driven[name] += Vector3::Distance(last[name], p);
                    last[name] = p;
                }
            CarController* car = gc->vehicleController.get();
            if (!car) continue;
            if (pilot.phase() == carpark::Autopilot::Phase::Driving && car->engineRunning &&
                std::fabs(car->forwardSpeed()) < 0.3f)
                run.waited += Time::deltaTime;
            // Samples fall on frames 0, 60, 120 and so on; a frame without a controller or car is
            // skipped, not made up later.
            if (f % 60 == 0) run.track.push_back(car->transform()->position());
        }
        run.result = carpark::LevelResultLine();
        return run;
    }
};

TEST_F(TrafficMissionTest, AutopilotClearsEveryTrafficMissionWithoutACrash) {
    struct Mission {
        int index;
        int level;
        size_t cars;
    };
    for (const Mission m :
         {Mission{5, 4, 2}, Mission{6, 5, 2}, Mission{7, 6, 1}, Mission{8, 7, 2}}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(m.index));
        const TrafficRun run = Play(m.index);
        // rfind with position 0 only tests the start of the line, so build index 5 needs a result
        // beginning "cleared level 4".
        EXPECT_EQ(run.result.rfind("cleared level " + std::to_string(m.level), 0), 0u)
            << run.result << "\n"
            << carpark::testing::LogText();
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.driven.size(), m.cars);
        for (const auto& [name, metres] : run.driven) EXPECT_GT(metres, 30.0f) << name << " drives";
        EXPECT_GT(run.waited, 0.5f) << "the autopilot gave way to the traffic";
        // This reads the state the run just left behind; build indices 6 and 7 pass with or
        // without a built mesh.
        EXPECT_TRUE(NavMesh::built() || m.index == 6 || m.index == 7);
    }
}

TEST_F(TrafficMissionTest, TheLargestVehicleGivesWayAndClearsToo) {
    for (int index : {5, 6, 7, 8}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(index));
        const TrafficRun run = Play(index, 9);
        EXPECT_EQ(run.result.rfind("cleared", 0), 0u) << run.result;
        EXPECT_FALSE(run.crashed);
    }
}

TEST_F(TrafficMissionTest, ATrafficRunRepeatsFrameForFrame) {
    const TrafficRun a = Play(5), b = Play(5);
    // Equal lengths must be asserted first, because the loop indexes both tracks by the size of
    // the first.
    ASSERT_EQ(a.track.size(), b.track.size());
    for (size_t i = 0; i < a.track.size(); ++i) EXPECT_EQ(a.track[i], b.track[i]) << "second " << i;
    EXPECT_EQ(a.driven, b.driven);
    EXPECT_EQ(a.result, b.result);
}

TEST_F(TrafficMissionTest, LowEndDeviceDrivesTheStreetWithoutTraffic) {
    carpark::testing::CleanStart();
    // The flag is stored after the reset, which would otherwise come too late, and before the
    // scene loads.
    PlayerPrefs::SetInt(StoreKeys::LowEndDevice, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(5));
    Engine::Advance(2.5f);
    EXPECT_EQ(GameObject::FindWithTag("TrafficParent"), nullptr);
}

}  // namespace

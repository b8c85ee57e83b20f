// The shipped taxi runs and races (career missions 9-14), played by the
// autopilot as a player would, with what the level showed on the way.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

#include <set>
#include <string>
#include <vector>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "level/HoldTheCar.h"
#include "level/NewCareerFinalDestination.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "race/CarRankingScript.h"
#include "race/RankingManagerScript.h"

using namespace platform;

namespace {

// The defaults are what Play returns when the scene does not load: an empty result has no "cleared
// level" prefix, so a failed load fails the tests.
struct MissionRun {
    std::string result;
    bool crashed = false;
    // The most passengers riding in the car at once, and the seats used.
    int aboard = 0;
    std::set<int> seats;
    // Passengers walking away once the level ended, and stops reached.
    int walkingAway = 0;
    int stopsReached = 0;
    // Computer cars at the start and at the end; labels seen.
    int racers = 0, racersLeft = 0;
    std::set<std::string> labels;
};

// Lets the autopilot act and then runs one frame, in that order, and samples the level after each
// frame. Sampling along the way is needed because passengers get out, cars leave the race and
// labels change before the end.
MissionRun Play(int buildIndex) {
    carpark::testing::CleanStart();
    MissionRun run;
    if (!SceneManager::LoadSceneNow(buildIndex)) return run;
    carpark::Autopilot pilot;
    // The cap is 150 * 60 = 9000 frames, or 150 s of game time at 1/60 s each, so a pilot that
    // gets stuck ends the loop instead of hanging the test.
    for (int f = 0; f < 150 * 60 && pilot.phase() != carpark::Autopilot::Phase::Finished; ++f) {
        pilot.Step();
        Engine::Frame(1.0f / 60.0f);
        auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
        if (!gc || !gc->vehicleController) continue;
        // Set once and not cleared again, so a panel that closes later still counts as a crash.
        if (gc->youCrashedPanel && gc->youCrashedPanel->activeSelf()) run.crashed = true;
        if (HoldTheCar* h = HoldTheCar::instance) {
            int aboard = 0;
            for (size_t i = 0; i < h->Passengers.size(); ++i) {
                Transform* t = h->Passengers[i]->transform();
                // Aboard means parented directly to the vehicle's transform. The local position is
                // then in the car's space and can be compared with the seat offsets below.
                if (t->parent() != gc->vehicleController->transform()) continue;
                ++aboard;
                // A seat is the index of an offset within 1e-3 of the passenger. The set keeps an
                // index once, so two passengers on the same seat give a size of 1, not 2.
                for (size_t s = 0; s < h->offsetofinCar.size(); ++s)
                    if (Vector3::Distance(t->localPosition(), h->offsetofinCar[s]) < 1e-3f) run.seats.insert(int(s));
            }
            // Keeps the peak, since the count drops again when passengers get out.
            run.aboard = std::max(run.aboard, aboard);
        }
        if (RankingManagerScript* r = RankingManagerScript::instance) {
            // Starting at -1 takes the player's car out of the count: three live entries give -1 +
            // 3 = 2 computer cars. Null entries add nothing.
            int n = -1;  // the player's car is one of them
            for (auto& c : r->cars) n += c ? 1 : 0;
            // Zero means not taken yet, so the first count other than zero stays, while racersLeft
            // is overwritten until the last sampled frame.
            if (run.racers == 0) run.racers = n;
            run.racersLeft = n;
            for (auto& c : r->cars)
                if (c && c->positionText && c->positionText->gameObject()->activeInHierarchy())
                    run.labels.insert(c->positionText->text);
        }
    }
    if (HoldTheCar* h = HoldTheCar::instance)
        for (auto& a : h->anims)
            if (a && a->GetBool("isWalkaway")) ++run.walkingAway;
    for (auto* d : GameObject::FindObjectsOfType<NewCareerFinalDestination>(true)) run.stopsReached += d->reached();
    run.result = carpark::LevelResultLine();
    return run;
}

}  // namespace

TEST(TaxiRaceMissionTest, AutopilotClearsEveryTaxiRun) {
    struct Case { int buildIndex; int passengers; int stops; };
    // Columns are build index, passengers and stops. The build index is one above the level number
    // in the result line, so index 10 must report "cleared level 9".
    for (Case c : {Case{10, 1, 1}, Case{11, 2, 2}, Case{12, 1, 1}}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(c.buildIndex));
        const MissionRun run = Play(c.buildIndex);
        // rfind with position 0 can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(run.result.rfind("cleared level " + std::to_string(c.buildIndex - 1), 0), 0u)
            << run.result << "\n" << carpark::testing::LogText();
        EXPECT_FALSE(run.crashed);
        // This compares the peak, so in the two-passenger run both must ride at the same time.
        EXPECT_EQ(run.aboard, c.passengers) << "every passenger boarded";
        EXPECT_EQ(static_cast<int>(run.seats.size()), c.passengers) << "each on a seat of its own";
        EXPECT_EQ(run.walkingAway, c.passengers) << "and got out at the stop";
        EXPECT_EQ(run.stopsReached, c.stops) << "the car went on from the drop-off";
    }
    // Play calls CleanStart before a run but not after it, so the state of the last run is cleared
    // here.
    carpark::testing::CleanStart();
}

TEST(TaxiRaceMissionTest, AutopilotClearsEveryRaceAndTellsItsPlace) {
    // Build indices 13 to 15 are levels 12 to 14 in the result line.
    for (int buildIndex : {13, 14, 15}) {
        SCOPED_TRACE(carpark::testing::CareerMissionAt(buildIndex));
        const MissionRun run = Play(buildIndex);
        EXPECT_EQ(run.result.rfind("cleared level " + std::to_string(buildIndex - 1), 0), 0u)
            << run.result << "\n" << carpark::testing::LogText();
        EXPECT_NE(run.result.find(" in the race"), std::string::npos) << run.result;
        EXPECT_FALSE(run.crashed);
        EXPECT_GE(run.racers, 2);
        // Compares the last sampled frame with the start, so at least one entry of the ranking
        // list must have become null during the race.
        EXPECT_LT(run.racersLeft, run.racers) << "a computer car that finished left the race";
        EXPECT_TRUE(run.labels.count("1st")) << "position labels shown";
        EXPECT_TRUE(run.labels.count("2nd"));
    }
    carpark::testing::CleanStart();
}

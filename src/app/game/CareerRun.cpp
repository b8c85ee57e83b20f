/*
 * Plays the career missions one after another and checks the saved progress after each clear. Step
 * runs the phases: Menu leads to Loading, Playing and Panel, and Panel goes back to Loading until
 * no further mission is built. LoadNext notes the counters before a mission and Cleared compares
 * them afterwards, so the two must alternate. A check that does not hold ends the run through
 * Fail, and Done is final. Waits are measured from phaseStart_ in unscaled time.
 */
#include "app/game/CareerRun.h"

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "level/GameControllerNEW.h"
#include "menu/MainMenuNEW.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/GameModes.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;
using P = PlayerPrefsManager;

namespace carpark {
namespace {

// The menu's first start (store set up, garage shown) is over well within this.
constexpr float kMenuSeconds = 0.6f;
// A level scene and its environment are in within a few frames.
constexpr float kLoadSeconds = 5.0f;

// Mode 0 must be in the table, as the result is dereferenced at once.
const ModeRow& Career() {
    return *GameModes::Find(0);
}

// The index must lie in the mode's own range as well as in the build, or the run would go on into
// another mode's scenes.
bool Built(const ModeRow& row, int buildIndex) {
    return row.HoldsBuildIndex(buildIndex) && SceneManager::FindBuildEntry(buildIndex) != nullptr;
}

int Counter(const ModeRow& row) {
    return PlayerPrefs::GetInt(row.counterKey);
}

// Without an active scene this is -1, which matches no mission being loaded.
int ActiveBuildIndex() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->buildIndex : -1;
}

}  // namespace

CareerRun::CareerRun() = default;
// Destroying pilot_ needs the complete Autopilot type, which is included here.
CareerRun::~CareerRun() = default;

void CareerRun::Say(const std::string& line) {
    if (onLine) onLine(line);
}

// Only sets the state, so a caller has to return right after it.
void CareerRun::Fail(const std::string& why) {
    failure_ = why;
    phase_ = Phase::Done;
    Say("career stopped: " + why);
}

// The saved counter decides what is played: at 4, mission 5 is loaded from buildOffset + 5. The
// counters are noted first, because clearing the mission changes them.
void CareerRun::LoadNext() {
    const ModeRow& row = Career();
    counterBefore_ = Counter(row);
    othersBefore_.clear();
    // Modes without a counter get a 0, so that the positions match GameModes::All(), by which
    // Cleared reads them.
    for (const ModeRow& other : GameModes::All())
        othersBefore_.push_back(other.counterKey.empty() ? 0 : Counter(other));
    const int mission = counterBefore_ + 1;
    buildIndex_ = row.buildOffset + mission;
    if (!Built(row, buildIndex_)) {
        Fail("career mission " + std::to_string(mission) + " is open but build index " +
             std::to_string(buildIndex_) + " has no scene");
        return;
    }
    // A clear that opened a new mode selected it; the player going on with
    // the career picks career parking again on the mode screen.
    if (P::GetSelectedMode() != row.mode) P::SetSelectedMode(row.mode);
    // A new pilot for each mission, so nothing from the last one carries over.
    pilot_ = std::make_unique<Autopilot>();
    SceneManager::LoadScene(buildIndex_);
    phase_ = Phase::Loading;
    phaseStart_ = Time::unscaledTime;
}

void CareerRun::Step() {
    const float now = Time::unscaledTime;
    switch (phase_) {
        case Phase::Menu:
            if (!GameObject::FindObjectOfType<MainMenuNEW>()) {
                // Loads the menu once: phaseStart_ is no longer negative after this step. It is
                // then moved along until the menu appears, so the wait below starts from there.
                if (phaseStart_ < 0.0f) SceneManager::LoadScene(GameScenes::Menu);
                phaseStart_ = now;
                return;
            }
            if (phaseStart_ < 0.0f) phaseStart_ = now;  // the menu was there already
            if (now - phaseStart_ < kMenuSeconds) return;
            startCoins_ = P::GetCoinsAmount();
            LoadNext();
            return;
        case Phase::Loading:
            // The controller is looked up only after the active scene has changed, otherwise the
            // previous mission's could be taken for the new one.
            if (const auto* gc = ActiveBuildIndex() == buildIndex_
                                     ? GameObject::FindObjectOfType<GameControllerNEW>()
                                     : nullptr) {
                phase_ = Phase::Playing;
                phaseStart_ = now;
                allowed_ = static_cast<float>(gc->levelTimer) + graceSeconds;
                pilot_->Step();
            } else if (now - phaseStart_ > kLoadSeconds) {
                Fail("build index " + std::to_string(buildIndex_) + " did not load");
            }
            return;
        case Phase::Playing: {
            pilot_->Step();
            // Tested before the time limit, so a mission that finishes on its last step still
            // counts.
            if (pilot_->phase() == Autopilot::Phase::Finished) {
                Cleared();
                return;
            }
            if (now - phaseStart_ > allowed_)
                Fail("career mission " + std::to_string(buildIndex_ - Career().buildOffset) +
                     " did not end within its time" +
                     (pilot_->problem().empty() ? "" : ": " + pilot_->problem()));
            return;
        }
        case Phase::Panel:
            if (now - phaseStart_ < panelSeconds) return;
            // Cleared has already confirmed that the counter equals this mission, so LoadNext
            // arrives at this same next index.
            if (Built(Career(), buildIndex_ + 1)) {
                LoadNext();
                return;
            }
            phase_ = Phase::Done;
            // missions_ has an entry here, as the Panel phase is reached only after Cleared has
            // added one.
            Say("career: missions " + std::to_string(missions_.front().number) + "-" +
                std::to_string(missions_.back().number) + " cleared in order, " +
                std::to_string(P::GetCoinsAmount()) + " coins (" + std::to_string(startCoins_) +
                " at the start)");
            return;
        case Phase::Done:
            return;
    }
}

// Checks the result first, then the career progress, the other modes' counters and the unlocks;
// the first mismatch ends the run.
void CareerRun::Cleared() {
    const ModeRow& row = Career();
    const int mission = buildIndex_ - row.buildOffset;
    const std::string name = "career mission " + std::to_string(mission);
    const std::string line = LevelResultLine();
    const auto* gc = GameObject::FindObjectOfType<GameControllerNEW>();
    // Only a line that begins with "cleared" passes; the word further along does not count.
    if (!gc || line.rfind("cleared", 0) != 0) {
        Fail(name + ": " + (line.empty() ? "ended without a result" : line));
        return;
    }
    const int counter = Counter(row);
    // Recorded before the progress checks, and while phaseStart_ still marks the start of play,
    // from which the duration is taken.
    missions_.push_back(
        {mission, buildIndex_, line, gc->cashReward, Time::unscaledTime - phaseStart_});
    Say(line);

    // After mission 5 the counter must read 5, which opens mission 6. After the last one built,
    // say 20, a counter left at 19 would open 20 again and is reported.
    if (Built(row, buildIndex_ + 1)) {
        // The clear opens the next mission: on the parking screen (its
        // counter) and on the career map (its flag).
        if (counter != mission) {
            Fail(name + " cleared, but the career counter reads " + std::to_string(counter) +
                 " instead of " + std::to_string(mission) + ": it opens mission " +
                 std::to_string(counter + 1) + " next");
            return;
        }
        if (!P::GetLevelUnlocked(gc->levelNo) || P::GetSelectedLevel() != gc->levelNo) {
            Fail(name + " cleared, but the career map does not open mission " +
                 std::to_string(mission + 1) + " and point at it");
            return;
        }
    } else if (!Built(row, row.buildOffset + counter + 1)) {
        // The last mission built opens nothing beyond the build.
        Fail(name + " is the last built, but the career counter opens mission " +
             std::to_string(counter + 1));
        return;
    }

    for (size_t i = 0; i < GameModes::All().size(); ++i) {
        const ModeRow& other = GameModes::All()[i];
        if (other.mode == row.mode || other.counterKey.empty()) continue;
        // A career clear may move only the career's own counter.
        if (Counter(other) != othersBefore_[i]) {
            Fail(name + " cleared, but it moved the " + std::string(other.name) + " counter from " +
                 std::to_string(othersBefore_[i]) + " to " + std::to_string(Counter(other)));
            return;
        }
    }

    for (const ModeUnlock& u : row.unlocks) {
        const ModeRow* opened = GameModes::Find(u.unlocks);
        const std::string mode = std::string(opened ? opened->name : "?") + " mode";
        const bool due = counter >= u.counter;
        // Checked both ways: a mode due at 10 must still be locked at 9 and be open from 10 on.
        if (P::GetModeUnlocked(u.unlocks) != due) {
            Fail(mode + (due ? " is still locked" : " is unlocked already") + " with " +
                 std::to_string(counter) + " career levels open (it opens at " +
                 std::to_string(u.counter) + ")");
            return;
        }
        // Holds only for the clear that crosses the threshold, such as from 9 to 10. Later clears
        // find the mode open already and expect no selection, since LoadNext has switched back to
        // the career.
        if (due && counterBefore_ < u.counter) {
            if (P::GetSelectedMode() != u.unlocks) {
                Fail(name + " opened the " + mode + " but did not select it");
                return;
            }
            Say(mode + " unlocked: " + std::to_string(counter) + " career levels open");
        }
    }
    phase_ = Phase::Panel;
    phaseStart_ = Time::unscaledTime;
}

}  // namespace carpark

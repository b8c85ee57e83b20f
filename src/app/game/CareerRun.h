// The career played through in order by the autopilot, as a player who
// clears every mission would: from the menu (where a first start sets the
// store up), the career mission the store's counter opens, then the one its
// clear opens, and so on to the last career mission the build has. Nothing
// is written into the store on the way but what the player's choices write
// (career parking picked again on the mode screen after a clear has selected
// a newly opened mode); the counters, map flags and mode unlocks are the
// game's own, and after every clear the run checks them: the clear opens the
// next mission and no other, leaves the other modes' counters alone, and
// each mode the career opens is unlocked at its threshold and not before.
//
// Call Step() once before every engine frame, as with the autopilot. The
// headless runner (--career), the window, the tests and the benchmark all
// play it the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace carpark {

class Autopilot;

class CareerRun {
public:
    // One cleared mission.
    struct Mission {
        int number = 0;            // career mission number
        int buildIndex = 0;        // its scene
        std::string line;          // the game's clear line
        int reward = 0;            // the level's cashReward
        float gameSeconds = 0.0f;  // from the load to the clear
    };

    CareerRun();
    ~CareerRun();
    CareerRun(const CareerRun&) = delete;
    CareerRun& operator=(const CareerRun&) = delete;

    // Each line as it happens: the clear line of every mission, a line for
    // each mode the career opens, and at the end the summary with the coins.
    std::function<void(const std::string&)> onLine;
    // How long the clear panel stays up before the next mission loads, in
    // game seconds (the window lets a person see it).
    float panelSeconds = 0.0f;
    // Game seconds a mission may take beyond its own timer before the run
    // gives up on it.
    float graceSeconds = 15.0f;

    void Step();

    bool finished() const { return phase_ == Phase::Done; }
    // Why the run stopped early; empty while every clear did what it should.
    const std::string& failure() const { return failure_; }
    const std::vector<Mission>& missions() const { return missions_; }

private:
    enum class Phase { Menu, Loading, Playing, Panel, Done };

    void LoadNext();
    void Cleared();
    void Fail(const std::string& why);
    void Say(const std::string& line);

    Phase phase_ = Phase::Menu;
    std::unique_ptr<Autopilot> pilot_;
    int buildIndex_ = -1;
    int counterBefore_ = 0;
    // The other modes' counters before the mission, which its clear leaves alone.
    std::vector<int> othersBefore_;
    int startCoins_ = 0;
    float phaseStart_ = -1.0f;
    // The time the level in play may take: its timer and the grace.
    float allowed_ = 0.0f;
    std::string failure_;
    std::vector<Mission> missions_;
};

}  // namespace carpark

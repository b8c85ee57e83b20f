/*
 * Holds the wheels still, then lets the Intro coroutine time the UI and the departure. Empty
 * references in either list are skipped.
 */
#include "race/RaceStart.h"

#include "platform/core/Reflection.h"

void RaceStart::Start() {
    for (auto& w : Wheels)
        if (w) w->speed = 0.0f;
    if (UI) UI->SetActive(false);
    StartCoroutine(Intro());
}

platform::Routine RaceStart::Intro() {
    co_await platform::WaitForSeconds(AnimationTime);
    if (UI) UI->SetActive(true);
    // With AnimationTime at 5, the UI appears after 5 seconds and the cars leave after 6.
    co_await platform::WaitForSeconds(1.0f);
    for (auto& f : pathFollowers)
        if (f) f->StartMove();
    for (auto& w : Wheels)
        if (w) w->speed = kRaceSpeed;
}

void RaceStart::StopCars() {
    // Only the path followers change speed here; the wheels keep theirs.
    for (auto& f : pathFollowers)
        if (f) f->ChangeSpeed(0.0f);
}

void RaceStart::StartCars() {
    for (auto& f : pathFollowers)
        if (f) f->ChangeSpeed(kRaceSpeed);
}

void RaceStart::Reflect(platform::ComponentBuilder<RaceStart>& r) {
    r.FIELD(pathFollowers);
    r.FIELD(UI);
    r.FIELD(AnimationTime);
    r.FIELD(Wheels);
    r.METHOD(StopCars);
    r.METHOD(StartCars);
}

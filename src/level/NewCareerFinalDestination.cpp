/*
 * Sorts the first collider to enter into the player's vehicle, a car tagged "Car" or anything
 * else, and shuts the trigger behind it. OnTriggerEnter does the immediate work and leaves the
 * delayed part to a coroutine: Complete holds the vehicle and celebrates, LetGo releases it for
 * the next leg. vehicle_ carries the car over to them, so it is set before either starts.
 */
#include "level/NewCareerFinalDestination.h"

#include "level/ClearSequence.h"
#include "level/HoldTheCar.h"
#include "platform/core/Reflection.h"

void NewCareerFinalDestination::Start() {
    if (!celebrationSound) celebrationSound = GetComponent<platform::AudioSource>();
}

void NewCareerFinalDestination::SetTriggerEnabled(bool on) {
    if (auto* own = GetComponent<platform::Collider>()) own->SetEnabled(on);
}

void NewCareerFinalDestination::Show() { gameObject()->SetActive(true); }

void NewCareerFinalDestination::OnTriggerEnter(platform::Collider* other) {
    // reached_ turns away further colliders, such as a second one on the same vehicle, which would
    // start the sequence again.
    if (!other || reached_) return;
    reached_ = true;
    SetTriggerEnabled(false);
    if (platform::CarController* car = clear_sequence::PlayerVehicle(other)) {
        vehicle_ = car;
        // With no passengers to wait for, Complete runs with a zero wait and does the holding
        // itself.
        if (!IsPassangerToEnterCar) {
            StartCoroutine(Complete(0.0f));
            return;
        }
        if (HoldTheCar::instance) HoldTheCar::instance->ExitFromCar();
        clear_sequence::HoldAt(car, transform(), 0.1f);
        if (cubeParts) cubeParts->SetActive(false);
        if (isFinalDestination)
            StartCoroutine(Complete(PassangerExitAnimationTime));
        else
            StartCoroutine(LetGo());
        return;
    }
    if (other->CompareTag("Car") && levelManager) levelManager->gameOver();
}

platform::Routine NewCareerFinalDestination::Complete(float wait) {
    // Counted in real time, so the wait still ends if the game's time scale is 0.
    co_await platform::WaitForSecondsRealtime(wait);
    if (cubeParts) cubeParts->SetActive(false);
    SetTriggerEnabled(false);
    clear_sequence::HoldAt(vehicle_.get(), transform(), 1.0f);
    co_await StartCoroutine(clear_sequence::Celebrate(levelManager, particleEffect, celebrationSound));
}

platform::Routine NewCareerFinalDestination::LetGo() {
    // An intermediate stop: once the passengers are out the run goes on.
    co_await platform::WaitForSecondsRealtime(PassangerExitAnimationTime);
    // Ends the hold made on arrival; the next stop appears after that.
    clear_sequence::Release(vehicle_.get());
    if (nextDestination) nextDestination->SetActive(true);
}

void NewCareerFinalDestination::Reflect(platform::ComponentBuilder<NewCareerFinalDestination>& r) {
    r.FIELD(levelManager);
    r.FIELD(particleEffect);
    r.FIELD(cubeParts);
    r.FIELD(celebrationSound);
    r.FIELD(IsPassangerToEnterCar);
    r.FIELD(isFinalDestination);
    r.FIELD(PassangerExitAnimationTime);
    r.FIELD(nextDestination);
    r.METHOD(Show);
}

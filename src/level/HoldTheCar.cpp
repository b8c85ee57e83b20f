/*
 * Holds the player's vehicle in a trigger for a set time and moves passengers into and out of it.
 * A vehicle entering is stopped and held, and a coroutine later releases it; onCaught and
 * onReleased mark the two ends. Seating runs on its own timed path, one passenger per SitInCar
 * call, with currentPassengerIndex as the shared cursor. Leaving works on the whole list at once:
 * ExitFromCar first, then WalkAwayFromCar.
 */
#include "level/HoldTheCar.h"

#include <exception>
#include <stdexcept>

#include "level/ClearSequence.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

using platform::Animator;
using platform::CarController;
using platform::GameObject;

void HoldTheCar::Awake() { instance = this; }

// Clears the shared pointer only while it still names this object, so a later instance keeps its
// registration.
void HoldTheCar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Adds one entry per passenger, null where something is absent, so one index fits Passengers,
// anims and joints alike.
void HoldTheCar::Start() {
    anims.clear();
    joints.clear();
    for (auto& p : Passengers) {
        anims.push_back(p ? p->GetComponentInChildren<Animator>() : nullptr);
        joints.push_back(p ? p->GetComponentInChildren<platform::FixedJoint>() : nullptr);
    }
}

Animator* HoldTheCar::Anim(int i) const {
    return i >= 0 && i < static_cast<int>(anims.size()) ? anims[i].get() : nullptr;
}

// The caught vehicle stays set after its release and wins over playerRef, which serves until a
// catch.
CarController* HoldTheCar::PlayerVehicle() const {
    if (vehicle_) return vehicle_.get();
    if (GameControllerNEW::playerRef) return GameControllerNEW::playerRef->GetComponentInChildren<CarController>();
    return nullptr;
}

void HoldTheCar::OnTriggerEnter(platform::Collider* other) {
    if (!other) return;
    if (CarController* car = clear_sequence::PlayerVehicle(other)) {
        // The vehicle is caught once: a collider of it entering again after
        // the release (the one enabled then) starts nothing.
        if (vehicle_) return;
        // Listeners run before vehicle_ is set, so a PlayerVehicle call made from one still goes
        // through playerRef.
        onCaught.Invoke();
        other->SetEnabled(false);
        vehicle_ = car;
        if (Animator* a = Anim(currentPassengerIndex)) a->SetBool("isWalk", true);
        car->speed = 0.0f;
        clear_sequence::HoldAt(car, transform(), 1.0f);
        if (virtualCamera) virtualCamera->Priority = 20;
        holding_ = true;
        StartCoroutine(Hold());
        return;
    }
    if (other->CompareTag("Passenger")) {
        // With its own collider off, this trigger takes no further entries while the seating is
        // pending.
        if (auto* own = GetComponent<platform::Collider>()) own->SetEnabled(false);
        Invoke(&HoldTheCar::SitInCar, 3.0f);
    }
}

// The wait runs on real time, so a changed time scale does not stretch the hold. If the vehicle is
// gone afterwards, onReleased still fires.
platform::Routine HoldTheCar::Hold() {
    co_await platform::WaitForSecondsRealtime(WaitTimeForAnimation);
    if (virtualCamera) virtualCamera->Priority = 0;
    if (CarController* car = vehicle_.get()) {
        clear_sequence::Release(car);
        if (auto* c = car->GetComponentInChildren<platform::Collider>()) c->SetEnabled(true);
    }
    holding_ = false;
    onReleased.Invoke();
}

void HoldTheCar::EnterCar() {
    if (Animator* a = Anim(currentPassengerIndex)) {
        a->SetBool("isEnter", true);
        a->SetBool("isWalk", false);
    }
    Invoke(&HoldTheCar::SitInCar, 3.0f);
}

void HoldTheCar::SitInCar() {
    if (Passengers.empty()) return;
    if (currentPassengerIndex < 0 || currentPassengerIndex >= static_cast<int>(Passengers.size()))
        currentPassengerIndex = 0;
    if (ScreenFlashPanel) ScreenFlashPanel->SetActive(true);
    CarController* car = PlayerVehicle();
    GameObject* p = Passengers[currentPassengerIndex].get();
    if (p && car) {
        platform::Transform* t = p->transform();
        t->SetParent(car->transform());
        // Places the passenger at the car's origin and rotation first; an offset for this index
        // then replaces only the local position.
        t->SetPositionAndRotation(car->transform()->position(), car->transform()->rotation());
        if (currentPassengerIndex < static_cast<int>(offsetofinCar.size()))
            t->SetLocalPosition(offsetofinCar[currentPassengerIndex]);
    }
    if (currentPassengerIndex < static_cast<int>(joints.size()) && joints[currentPassengerIndex] && car)
        joints[currentPassengerIndex]->connectedBody = car->rigid();
    if (Animator* a = Anim(currentPassengerIndex)) {
        a->SetBool("isSit", true);
        a->SetBool("isWalk", false);
    }
    // The cursor moves on even when no car was found. With three passengers it runs 0, 1, 2, then
    // 0 again.
    ++currentPassengerIndex;
    if (currentPassengerIndex >= static_cast<int>(Passengers.size())) currentPassengerIndex = 0;
}

void HoldTheCar::ExitFromCar() {
    for (size_t i = 0; i < Passengers.size(); ++i) {
        if (Animator* a = Anim(static_cast<int>(i))) {
            a->SetBool("isExit", true);
            a->SetBool("isSit", false);
        }
        // The joint lets go of the car's body before the passenger is unparented, which keeps its
        // world position.
        if (i < joints.size() && joints[i]) joints[i]->connectedBody = nullptr;
        if (GameObject* p = Passengers[i].get()) p->transform()->SetParent(nullptr, true);
    }
    // The passengers are already free here, so a missing door or animator costs only the door's
    // movement and a log line.
    try {
        CarController* car = PlayerVehicle();
        platform::Transform* door = car ? car->transform()->Find("Door") : nullptr;
        if (!door) throw std::runtime_error("the vehicle has no door");
        OpenDoor(door->gameObject());
    } catch (const std::exception& e) {
        platform::Debug::Log(std::string("Error: ") + e.what());
    }
}

void HoldTheCar::OpenDoor(GameObject* door) {
    Animator* a = door ? door->GetComponent<Animator>() : nullptr;
    if (!a) throw std::runtime_error("the door has no animator");
    a->SetBool("Open", true);
    // Kept in a member because the timed CloseDoor call takes no argument.
    door_ = a;
    Invoke(&HoldTheCar::CloseDoor, 2.5f);
}

void HoldTheCar::CloseDoor() {
    if (door_) door_->SetBool("Open", false);
}

// Clears the isExit flag that ExitFromCar set, for each passenger with an animator.
void HoldTheCar::WalkAwayFromCar() {
    for (size_t i = 0; i < Passengers.size(); ++i)
        if (Animator* a = Anim(static_cast<int>(i))) {
            a->SetBool("isExit", false);
            a->SetBool("isWalkaway", true);
        }
}

void HoldTheCar::Reflect(platform::ComponentBuilder<HoldTheCar>& r) {
    r.FIELD(levelManager);
    r.FIELD(virtualCamera);
    r.FIELD(ScreenFlashPanel);
    r.FIELD(Passengers);
    r.FIELD(offsetofinCar);
    r.FIELD(WaitTimeForAnimation);
    r.FIELD(onCaught);
    r.FIELD(onReleased);
    r.METHOD(EnterCar);
    r.METHOD(SitInCar);
    r.METHOD(ExitFromCar);
    r.METHOD(CloseDoor);
    r.METHOD(WalkAwayFromCar);
}

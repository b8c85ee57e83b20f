/*
 * Runs a simpler parking test for one bay and holds static flags for other components. A tagged
 * entry at an accepted angle raises startTimer, Update then waits for the time and the sensor
 * count, and Parked recolours the walls and asks the game controller to clear the level. Leaving
 * the bay cancels the run. The static members outlive a scene, so Start or ResetShared has to put
 * them back before a new level relies on them.
 */
#include "level/FinalParking5thWheelLevels.h"

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using platform::Collider;
using platform::GameObject;
using platform::Vector3;

// Clears isCarPosRestored as well, which Start leaves alone. Called after Start, it would also
// overwrite the TutEnded value copied from TutorialEnded.
void FinalParking5thWheelLevels::ResetShared() {
    colliderCount1 = 0;
    reached = false;
    TutEnded = false;
    isCarPosRestored = false;
    isCarPosRestored1 = false;
}

void FinalParking5thWheelLevels::Start() {
    gameManager = GameObject::FindObjectOfType<GameControllerNEW>();
    // The delay gives GameControllerNEW::Start time to create the vehicle.
    Invoke(&FinalParking5thWheelLevels::findPlayer, 2.0f);
    colliderCount1 = 0;
    timer = 0.0f;
    reached = false;
    startTimer = false;
    isCarPosRestored1 = false;
    TutEnded = TutorialEnded;
}

void FinalParking5thWheelLevels::findPlayer() {
    GameObject* p = GameObject::FindWithTag("Player");
    if (!p) return;
    player = p->transform();
    controller = p->GetComponentInParent<platform::CarController>();
}

bool FinalParking5thWheelLevels::SecondaryParkingCheck() {
    return !_directionChecker || _directionChecker->IsParkingCorrect();
}

void FinalParking5thWheelLevels::SecondaryPromptMsgCheck() {
    if (_directionChecker) _directionChecker->PromptMsgOff();
}

// The entering body stands in while findPlayer has not yet supplied a controller; MidPoint is the
// last resort and gives a distance of 0.
Vector3 FinalParking5thWheelLevels::VehicleCentre(Collider* body) const {
    if (controller)
        if (platform::Rigidbody* rb = controller->rigid()) return rb->worldCenterOfMass();
    if (body)
        if (platform::Rigidbody* rb = body->attachedRigidbody()) return rb->worldCenterOfMass();
    return player ? player->position() : MidPoint;
}

void FinalParking5thWheelLevels::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(tagToDetect)) return;
    if (!SecondaryParkingCheck()) return;
    // 44 degrees off is accepted, 45 is not, and no hint is shown. The angle is not tested again
    // after entry.
    if (Vector3::Angle(transform()->forward(), other->transform()->forward()) >= kEntryAngle) return;
    tagDetected = true;
    startTimer = true;
    maxDistance = Vector3::Distance(VehicleCentre(other), MidPoint);
}

void FinalParking5thWheelLevels::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag(tagToDetect)) {
        timer = 0.0f;
        startTimer = false;
        tagDetected = false;
    }
    SecondaryPromptMsgCheck();
}

void FinalParking5thWheelLevels::Update() {
    // At a distanceIs of 3 or more the timer pauses but keeps its value.
    if (!startTimer || distanceIs >= 3.0f) return;
    timer += platform::Time::deltaTime;
    // A car standing in the bay before the level's clock ran is not parked.
    const bool inPlay = !gameManager || gameManager->clockStarted();
    // The timer runs from entry whatever the sensors report, so the ninth sensor can complete the
    // bay at once when a second has already passed.
    if (timer >= 1.0f && colliderCount1 > kSensorsNeeded && inPlay) Parked();
}

void FinalParking5thWheelLevels::Parked() {
    // Keeps Update from calling this again on the next frame. A later entry can raise startTimer
    // again, but GameControllerNEW plays the chime once and ignores a second clear.
    startTimer = false;
    reached = true;
    for (auto& wall : parkingWalls) {
        // Without a Green material the walls keep their look and the level still clears.
        if (!wall || !Green) continue;
        for (auto* r : wall->GetComponents<platform::MeshRenderer>()) r->SetSharedMaterial(Green);
    }
    if (gameManager) {
        // The same steps as GameControllerNEW::LevelClear, so a change to the priority or the
        // delay belongs in both.
        if (gameManager->virtualCamera) gameManager->virtualCamera->Priority = 20;
        gameManager->PlayParkedSound();
        gameManager->Invoke("LevelCleared", 1.5f);
    }
}

void FinalParking5thWheelLevels::Reflect(platform::ComponentBuilder<FinalParking5thWheelLevels>& r) {
    r.FIELD(_directionChecker);
    r.FIELD(ParkingImage);
    r.FIELD(parkingSign);
    r.FIELD(MidPoint);
    r.FIELD(minimumDistance);
    r.FIELD(fill_value);
    r.FIELD(distanceIs);
    r.FIELD(tagToDetect);
    r.FIELD(Green);
    r.FIELD(parkingWalls);
    r.FIELD(TutorialEnded);
    r.METHOD(findPlayer);
    r.METHOD(parkingBarFill);
    r.METHOD(SecondaryPromptMsgCheck);
}

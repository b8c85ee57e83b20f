/*
 * Decides when a tagged vehicle counts as parked in a bay and what follows from it. A trigger
 * entry that passes the filters reaches StartMeasuring, which fixes the vehicle and its entry
 * distance and raises startTimer. While that flag is up, Update tests time, speed and sensor
 * count, and Parked ends the run by clearing the level or opening the next stage. Leaving the bay
 * drops the flag and the timer. colliderCount is read and zeroed here but not raised, so it has to
 * be counted up from outside this class.
 */
#include "level/FinalParking.h"

#include "level/Checkpoints.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "store/PlayerPrefsManager.h"
#include "store/StoreKeys.h"

using platform::Collider;
using platform::GameObject;
using platform::Vector3;

void FinalParking::Start() {
    gameManager = GameObject::FindObjectOfType<GameControllerNEW>();
    // GameControllerNEW::Start creates the vehicle and may run after this Start, so the search
    // waits two seconds.
    Invoke(&FinalParking::findPlayer, 2.0f);
    colliderCount = 0;
    timer = 0.0f;
    reached = false;
    startTimer = false;
}

// Start schedules this once and nothing here retries it. If no object has the tag, the references
// stay as they were and StartMeasuring can still fill them from the entering body.
void FinalParking::findPlayer() {
    GameObject* p = GameObject::FindWithTag("Player");
    if (!p) return;
    player = p->transform();
    controller = p->GetComponentInParent<platform::CarController>();
    _vehicleMenu = p->GetComponentInParent<VehicleModificationsMenu>();
}

// Tries the sources in order and takes the first one present. With none of them the result is
// MidPoint itself, so the distance is 0 and parkingBarFill takes its full-bar branch.
Vector3 FinalParking::VehicleCentre() const {
    if (controller)
        if (platform::Rigidbody* rb = controller->rigid()) return rb->worldCenterOfMass();
    if (body_) return body_->worldCenterOfMass();
    if (player) return player->position();
    return MidPoint;
}

// A spot without a direction checker passes this test.
bool FinalParking::SecondaryParkingCheck() {
    return !_directionChecker || _directionChecker->IsParkingCorrect();
}

void FinalParking::SecondaryPromptMsgCheck() {
    if (_directionChecker) _directionChecker->PromptMsgOff();
}

void FinalParking::SetSignShown(bool on) {
    if (ParkingImage) ParkingImage->SetActive(on);
    if (parkingSign) parkingSign->SetEnabled(on);
}

void FinalParking::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // These conditions are tested on entry only: a vehicle turned away here is not measured until
    // another trigger entry passes them.
    if (platform::PlayerPrefs::GetInt(StoreKeys::AllCheckpoints) != 1) return;
    if (!other->CompareTag(tagToDetect)) return;
    if (!SecondaryParkingCheck()) return;
    if (reverseParking) {
        // 30 degrees off the spot's forward direction starts the measuring; 45 or more shows the
        // hint instead and leaves startTimer down.
        float angle = Vector3::Angle(transform()->forward(), other->transform()->forward());
        if (angle >= 45.0f) {
            if (ParkInReverse && !ParkInReverse->activeSelf()) ParkInReverse->SetActive(true);
            return;
        }
    }
    StartMeasuring(other);
}

void FinalParking::StartMeasuring(Collider* body) {
    // Set before the distance is taken, because VehicleCentre falls back to it when no controller
    // is found.
    body_ = body->attachedRigidbody();
    // A vehicle that arrives before findPlayer ran is taken from its body.
    if (!controller) {
        controller = body->GetComponentInParent<platform::CarController>();
        if (controller) {
            player = controller->transform();
            _vehicleMenu = controller->GetComponent<VehicleModificationsMenu>();
        }
    }
    tagDetected = true;
    startTimer = true;
    // Needs the vehicle references from above. parkingBarFill divides by this entry distance.
    maxDistance = Vector3::Distance(VehicleCentre(), MidPoint);
    SetSignShown(true);
}

void FinalParking::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->CompareTag(tagToDetect)) {
        // The time in the bay does not add up over several visits; the next entry starts again
        // from zero.
        timer = 0.0f;
        startTimer = false;
        tagDetected = false;
        if (parkingSign) parkingSign->SetFillAmount(0.0f);
        SetSignShown(false);
        if (reverseParking && ParkInReverse) ParkInReverse->SetActive(false);
    }
    SecondaryPromptMsgCheck();
}

void FinalParking::parkingBarFill() {
    if (!parkingSign) return;
    float d = Vector3::Distance(VehicleCentre(), MidPoint);
    // Entered right on the mid point: nothing left to cover, the bar is full.
    if (maxDistance <= 0.0f) {
        parkingSign->SetFillAmount(fill_value);
        return;
    }
    // With fill_value 1, minimumDistance 0.5 and an entry at 4, a vehicle now 1 away gives (4 - 1
    // + 0.5) / 4 = 0.875. A positive minimumDistance fills the bar before the exact mid point.
    parkingSign->SetFillAmount(fill_value * (maxDistance - d + minimumDistance) / maxDistance);
}

void FinalParking::Update() {
    // Also runs on the frames after Parked, which is what hides the image and empties the bar
    // then.
    if (!startTimer) {
        if (ParkingImage) ParkingImage->SetActive(false);
        if (parkingSign) parkingSign->SetFillAmount(0.0f);
        colliderCount = 0;
        t = 0.0f;
        return;
    }
    if (ParkingImage) ParkingImage->SetActive(true);
    if (colliderCount >= 1 && colliderCount <= 5 && t < 0.2f * static_cast<float>(colliderCount)) parkingBarFill();
    if (distanceIs < 3.0f) {
        timer += platform::Time::deltaTime;
        // The timer has already advanced, so a clear held back here can follow as soon as the flag
        // drops.
        if (PlayerPrefsManager::GetRewindClearChecks()) return;
        float speed = controller ? controller->speed : 0.0f;
        // Before the player has started the level (engine and countdown) a
        // car standing in the bay is not parked: it would clear in 00:00.
        const bool inPlay = !gameManager || gameManager->clockStarted();
        // The second counts from the entry, not from standstill. At least four sensors must hold
        // the vehicle, and one without a controller counts as standing still.
        if (timer >= 1.0f && speed < 0.2f && colliderCount > 3 && !reached && inPlay) Parked();
    }
}

void FinalParking::Parked() {
    // Lowering startTimer stops this spot; the static reached also holds back other spots until a
    // Start resets it.
    startTimer = false;
    reached = true;
    if (isCallLevelClear) {
        if (gameManager) {
            if (gameManager->virtualCamera) gameManager->virtualCamera->Priority = 20;
            gameManager->PlayParkedSound();
            // LevelCleared does nothing if the level has failed or finished during the delay.
            gameManager->Invoke("LevelCleared", 1.5f);
        }
        if (isObjectsToEnable)
            for (auto& o : objectsToEnable)
                if (o) o->SetActive(true);
        Checkpoints::isPark = true;
        return;
    }
    // An intermediate spot swaps the stages and leaves the level running.
    if (prevCheckpointSystem) prevCheckpointSystem->SetActive(false);
    if (nextCheckpointSystem) nextCheckpointSystem->SetActive(true);
    if (thisObjective) thisObjective->SetActive(false);
    if (nextObjective) nextObjective->SetActive(true);
    if (nextParkingText) nextParkingText->SetActive(true);
    if (_vehicleMenu) _vehicleMenu->LeaveBluePrint();
    Invoke(&FinalParking::HideNextParkingText, 4.0f);
}

void FinalParking::HideNextParkingText() {
    if (nextParkingText) nextParkingText->SetActive(false);
}

void FinalParking::Reflect(platform::ComponentBuilder<FinalParking>& r) {
    r.FIELD(tagToDetect);
    r.FIELD(MidPoint);
    r.FIELD(minimumDistance);
    r.FIELD(fill_value);
    r.FIELD(distanceIs);
    r.FIELD(ParkingImage);
    r.FIELD(parkingSign);
    r.FIELD(_directionChecker);
    r.FIELD(reverseParking);
    r.FIELD(ParkInReverse);
    r.FIELD(isCallLevelClear);
    r.FIELD(isObjectsToEnable);
    r.FIELD(objectsToEnable);
    r.FIELD(thisObjective);
    r.FIELD(nextObjective);
    r.FIELD(prevCheckpointSystem);
    r.FIELD(nextCheckpointSystem);
    r.FIELD(nextParkingText);
    r.METHOD(findPlayer);
    r.METHOD(parkingBarFill);
    r.METHOD(SecondaryPromptMsgCheck);
    r.METHOD(HideNextParkingText);
}
